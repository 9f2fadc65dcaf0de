#pragma once
// The premedication window tests: a program folder with a fresh database, scripted boxes, a fixed
// clock and an idle-disconnect timer of the test's own, rows seeded with plain SQL, and helpers
// that drive the list as a user does (focus a cell, type into its editor, press keys).

#include "shell_fixture.h"

#include "premedication_window.h"
#include "sql_quote.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace zev::test {

class PremedEnv : public Shell {
public:
    PremedEnv()
    {
        idleTimer.setInterval(3000);
    }
    ~PremedEnv()
    {
        delete window_.data();
    }

    // The context on an open connection, without a main window; the idle timer running.
    zev::AppContext& startContext()
    {
        context = std::make_unique<zev::AppContext>(connection, dialogs, clock, QDir(dir.path()),
                                                    dir.filePath(QStringLiteral("kullanici.ini")));
        zev::test::useDatabase(connection, dir);
        connection.open();
        context->setIdleTimer(&idleTimer);
        idleTimer.start();
        return *context;
    }

    // The context and a main window over it (its creation steps, the login among them, run here).
    zev::TF_Main& startMain()
    {
        context = std::make_unique<zev::AppContext>(connection, dialogs, clock, QDir(dir.path()),
                                                    dir.filePath(QStringLiteral("kullanici.ini")));
        Shell::window = std::make_unique<zev::TF_Main>(*context);
        return *Shell::window;
    }

    // Drug rows as "ID|ILAC_ADI|PREMEDIKASYON|STATUS"; PREMEDIKASYON "<null>" for NULL.
    QString seedDrugs(const QStringList& rows) const
    {
        QString sql = QStringLiteral("DELETE FROM t_ilac_premedikasyon;");
        for (const QString& r : rows) {
            const QStringList f = r.split('|');
            sql += QStringLiteral("INSERT INTO t_ilac_premedikasyon (ID, ILAC_ADI, PREMEDIKASYON, STATUS) VALUES (%1, %2, %3, %4);")
                       .arg(f[0], literal(f[1]), literal(f[2]), f[3].isEmpty() ? QStringLiteral("NULL") : f[3]);
        }
        return exec(sql);
    }

    // Protocol rows as "ID|K_ADI|ACIKLAMA|PROTOKOL_ID"; ACIKLAMA "<null>" for NULL.
    QString seedProtocols(const QStringList& rows) const
    {
        QString sql = QStringLiteral("DELETE FROM t_kur;");
        for (const QString& r : rows) {
            const QStringList f = r.split('|');
            sql += QStringLiteral("INSERT INTO t_kur (ID, K_ADI, NOT_1, ACIKLAMA, T_EMEZIS, GUN_SAYI, KUR_STATU, PROTOKOL_ID) "
                                  "VALUES (%1, %2, 'not %1', %3, '3', 21, 1, %4);")
                       .arg(f[0], literal(f[1]), literal(f[2]), f[3]);
        }
        return exec(sql);
    }

    QStringList drugTable() const
    {
        return rows(QStringLiteral("SELECT ID, ILAC_ADI, PREMEDIKASYON, STATUS FROM t_ilac_premedikasyon ORDER BY ID"));
    }
    QStringList protocolTable() const
    {
        return rows(QStringLiteral("SELECT * FROM t_kur ORDER BY ID"));
    }

    zev::TF_Premedikasyon& openDrugMode()
    {
        window_ = new zev::TF_Premedikasyon(*context);
        return *window_;
    }
    zev::TF_Premedikasyon& openForProtocol(qint64 protocolId)
    {
        window_ = zev::TF_Premedikasyon::openForProtocol(*context, protocolId);
        return *window_;
    }
    zev::TF_Premedikasyon* premedWindow() const { return window_.data(); }

    // Boxes of a kind, as "title|text".
    QStringList boxes(ScriptedDialogs::Kind kind) const
    {
        QStringList out;
        for (const auto& e : dialogs.entries(kind))
            out << e.title + '|' + e.text;
        return out;
    }

    QTimer idleTimer;

private:
    static QString literal(const QString& v)
    {
        if (v == QLatin1String("<null>"))
            return QStringLiteral("NULL");
        return zev::sql::quote(v);
    }

    QPointer<zev::TF_Premedikasyon> window_;
};

// The list as the user sees it: "Kayıt No|İlaç Adı|Premedikasyon|Durum" (display texts), a null
// text written "<null>".
inline QStringList shownRows(const zev::TF_Premedikasyon& w)
{
    const QAbstractItemModel* m = w.Tree_Pre_->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant v = m->index(r, c).data(Qt::DisplayRole);
            f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << f.join('|');
    }
    return out;
}

// Shows the window and makes it the active one, so that its shortcuts and focus work.
inline bool showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Clicks a cell as a user does: the list gets the focus and the cell becomes the current one.
inline void focusCell(zev::TF_Premedikasyon& w, int row, int column)
{
    QTableView* view = w.Tree_Pre_;
    view->setFocus(Qt::MouseFocusReason);
    const QModelIndex i = view->model()->index(row, column);
    view->scrollTo(i);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
}

// The cell editor open now (a closed one is hidden until it is deleted later); nullptr when none.
template <typename Editor>
Editor* openEditor(zev::TF_Premedikasyon& w, const QString& name)
{
    for (Editor* e : w.Tree_Pre_->findChildren<Editor*>(name))
        if (!e->isHidden())
            return e;
    return nullptr;
}

// The text cell's editor, opened with F2 on the focused cell; nullptr when none opened.
inline QPlainTextEdit* openTextEditor(zev::TF_Premedikasyon& w, int row)
{
    focusCell(w, row, zev::PremedicationListModel::Tree_Pre_3);
    QTest::keyClick(w.Tree_Pre_, Qt::Key_F2);
    return openEditor<QPlainTextEdit>(w, QStringLiteral("cxPremedikasyon"));
}

// Replaces the text of a row's premedication cell through its editor; the value stays in the
// editor until the cell is left or the list is saved.
inline bool typeText(zev::TF_Premedikasyon& w, int row, const QString& text)
{
    QPlainTextEdit* editor = openTextEditor(w, row);
    if (!editor)
        return false;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    editor->insertPlainText(text);
    return true;
}

}  // namespace zev::test
