#include "change_reason_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zev::course {

ChangeReason joinChangeReasons(const QString& states, const QString& otherText)
{
    ChangeReason result;
    QString joined;
    bool other = false;
    for (int i = 0; i < kChangeReasons.size() && i < states.size(); ++i) {
        if (states.at(i) != QLatin1Char('1'))
            continue;
        joined += QStringLiteral(" ,") + kChangeReasons.at(i);
        other = other || i == kOtherReason;
    }
    if (joined.isEmpty()) {
        result.status = ChangeReason::Status::NoReason;
        return result;
    }
    const QString text = otherText.trimmed();
    if (other && text.isEmpty()) {
        result.status = ChangeReason::Status::NoOtherText;
        return result;
    }
    result.status = ChangeReason::Status::Joined;
    result.text = joined.mid(2);
    if (other)
        result.text += QStringLiteral(" ( ") + text + QStringLiteral(" )");
    return result;
}

ChangeReasonPanel::ChangeReasonPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Kemoterapi Değişim Sebebi"), parent)
{
    setObjectName(QStringLiteral("pnlDegisim"));
    chk_degisim = new QWidget(this);
    chk_degisim->setObjectName(QStringLiteral("chk_degisim"));
    chk_degisim->setFocusPolicy(Qt::StrongFocus);
    auto* grid = new QGridLayout(chk_degisim);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kChangeReasons.size(); ++i) {
        auto* box = new QCheckBox(kChangeReasons.at(i), chk_degisim);
        box->setObjectName(QStringLiteral("chk_degisim_%1").arg(i));
        grid->addWidget(box, i / 3, i % 3);
        reasons << box;
    }
    chk_degisim->setFocusProxy(reasons.first());

    memDigerAciklama = new QPlainTextEdit(this);
    memDigerAciklama->setObjectName(QStringLiteral("memDigerAciklama"));
    memDigerAciklama->setMaximumHeight(60);
    memDigerAciklama->setEnabled(false);
    connect(reasons.at(kOtherReason), &QCheckBox::toggled, memDigerAciklama, &QWidget::setEnabled);

    btnkaydet_kur = new QPushButton(QStringLiteral("Kaydet"), this);
    btnkaydet_kur->setObjectName(QStringLiteral("btnkaydet_kur"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(chk_degisim);
    v->addWidget(new QLabel(QStringLiteral("Diğer Açıklama"), this));
    v->addWidget(memDigerAciklama);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnkaydet_kur);
    v->addLayout(buttons);
}

QString ChangeReasonPanel::states() const
{
    QString s;
    for (const QCheckBox* box : reasons)
        s += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString ChangeReasonPanel::otherText() const
{
    return memDigerAciklama->toPlainText();
}

void ChangeReasonPanel::reset()
{
    for (QCheckBox* box : reasons)
        box->setChecked(false);
    memDigerAciklama->clear();
}

}  // namespace zev::course
