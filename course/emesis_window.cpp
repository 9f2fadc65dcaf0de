#include "emesis_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zev::course {

const QString TF_EmezisUyari::kCaption = QStringLiteral("Emezis Uyarı Sistemi");

namespace {

const QString kFirstDayHeading = QStringLiteral("İLK 24 SAAT");
const QString kLaterDaysHeading = QStringLiteral("          DEVAM EDEN BULANTI/KUSMA                2- 5. GÜNLER");
const QString kBeforeTherapy = QStringLiteral("KEMOTERAPİDEN 30-60 DAKİKA ÖNCE ALINACAK");
const QString kCitation = QStringLiteral(
    "Hesketh PJ ve ark. Kemoterapinin emetojenik potansiyelinin sınıflandırılması (J Clin Oncol, 1997)");
const QString kClose = QStringLiteral("Kapat");

}  // namespace

EmesisGuidance emesisGuidance(const QString& score)
{
    const QString n = QStringLiteral("\r\n");
    if (score == QLatin1String("5"))
        return {QStringLiteral("EMEZİS SKORU=5 Bulantı sıklığı > %90"),
                QStringLiteral("CİSPLATİNLİ REJİM; \r\n 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD\r\n + APREPİTANT") + n
                    + QStringLiteral("CİSPLATİNSİZ REJİM; ") + n + QStringLiteral("+ 5-HT3 ANTAGONİST") + n
                    + QStringLiteral(" + KORTİKOSTEROİD") + n + QStringLiteral(" ± APREPİTANT"),
                QStringLiteral("CİSPLATİNLİ REJİM; \r\n KORTİKOSTEROİD\r\n + APREPİTANT") + n
                    + QStringLiteral("CİSPLATİNSİZ REJİM; ") + n
                    + QStringLiteral("+ 1- APTEPİTANT+ KORTİKOSTEROİD (İLK GÜN APREPİTANT KULLANILDIYSA)") + n
                    + QStringLiteral(" 2- KORTİKOSTEROİD (YALNIZ BAŞINA)") + n
                    + QStringLiteral(" 3- METOKLOPRAMİD+ KORTİKOSTEROİD") + n
                    + QStringLiteral(" 4- 5-HT3 ANTAGONİST+ KORTİKOSTEROİD")};
    if (score == QLatin1String("4"))
        return {QStringLiteral("EMEZİS SKORU=4 Bulantı sıklığı=%60-90"),
                QStringLiteral(" 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD\r\n ± APREPİTANT"),
                QStringLiteral("1- APTEPİTANT+ KORTİKOSTEROİD (İLK GÜN APREPİTANT KULLANILDIYSA)\r\n 2- KORTİKOSTEROİD "
                               "(YALNIZ BAŞINA)\r\n 3- METOKLOPRAMİD+ KORTİKOSTEROİD\r\n4- 5-HT3 ANTAGONİST+ "
                               "KORTİKOSTEROİD")};
    if (score == QLatin1String("3"))
        return {QStringLiteral("EMEZİS SKORU=3 Bulantı sıklığı = %30-60"),
                QStringLiteral(" 5-HT3 ANTAGONİST\r\n + KORTİKOSTEROİD"),
                QStringLiteral(" 1- KORTİKOSTEROİD \r\n 2- METOKLOPRAMİD+ KORTİKOSTEROİD\r\n3- 5-HT3 ANTAGONİST+ "
                               "KORTİKOSTEROİD")};
    if (score == QLatin1String("2"))
        return {QStringLiteral("EMEZİS SKORU=2 Bulantı sıklığı = %10-30"),
                QStringLiteral(" 5-HT3 ANTAGONİST (TEK DOZ)\r\n + DOPAMİNERJİK ANTAGONİST (TEK DOZ)"),
                QStringLiteral("GEREKLİ DEĞİL")};
    if (score == QLatin1String("1"))
        return {QStringLiteral("EMEZİS SKORU=1 Bulantı sıklığı < %10"),
                QStringLiteral(" ANTİ EMETİK PREMEDİKASYON GENELLİKLE  GEREKLİ DEĞİLDİR."),
                QStringLiteral("GEREKLİ DEĞİL")};
    return {};
}

TF_EmezisUyari::TF_EmezisUyari(const QString& score, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_EmezisUyari"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose, false);  // run on the stack by its caller
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~Qt::WindowMaximizeButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 251, 240));  // cream
    setPalette(p);
    setAutoFillBackground(true);

    const EmesisGuidance g = emesisGuidance(score);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    lblbaslik = label("lblbaslik", g.heading);
    lblbaslik->setAlignment(Qt::AlignCenter);
    QFont bold = lblbaslik->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblbaslik->setFont(bold);
    lblilk = label("lblilk", g.firstDay);
    lblilk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblson = label("lblson", g.laterDays);
    lblson->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* firstHeading = label("lblIlk24", kFirstDayHeading);
    auto* laterHeading = label("lblDevam", kLaterDaysHeading);
    QFont headingFont = firstHeading->font();
    headingFont.setBold(true);
    firstHeading->setFont(headingFont);
    laterHeading->setFont(headingFont);
    auto* before = label("lblOnce", kBeforeTherapy);
    before->setAlignment(Qt::AlignCenter);
    before->setFont(headingFont);
    auto* citation = label("lblKaynak", kCitation);
    citation->setAlignment(Qt::AlignRight);
    btnkapat = new QPushButton(kClose, this);
    btnkapat->setObjectName(QStringLiteral("btnkapat"));
    connect(btnkapat, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblbaslik, 0, 0, 1, 2);
    grid->addWidget(btnkapat, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(firstHeading, 1, 0);
    grid->addWidget(laterHeading, 1, 1, 1, 2);
    grid->addWidget(lblilk, 2, 0);
    grid->addWidget(lblson, 2, 1, 1, 2);
    grid->addWidget(before, 3, 0, 1, 3);
    grid->addWidget(citation, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    resize(760, 420);
}

}  // namespace zev::course
