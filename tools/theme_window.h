#pragma once
// TTema_form, "Tema Seçimi": the skins in a list; a click shows the skin at once, "Uygula" keeps
// it in "Ayarlar.ini", closing without "Uygula" brings the stored skin back.

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zev {
class AppContext;
}

namespace zev::tools {

class TTema_form : public QWidget {
    Q_OBJECT
public:
    explicit TTema_form(AppContext& context, QWidget* parent = nullptr);

    bool applied() const { return m_applied; }

    QListWidget* lst_tema = nullptr;
    QLabel* lblBilgi = nullptr;
    QPushButton* btnUygula = nullptr;

public slots:
    void lst_temaClick(QListWidgetItem* item);
    void btnUygulaClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidgetItem* selectedEntry() const;
    void setSkin(const QString& name, bool enabled);

    AppContext& m_ctx;
    bool m_applied = false;
};

}  // namespace zev::tools
