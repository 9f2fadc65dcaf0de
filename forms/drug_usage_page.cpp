#include "drug_usage_page.h"

#include "app_context.h"
#include "date_edit.h"
#include "editor_behaviours.h"
#include "form_texts.h"
#include "sql_exec.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zev::forms {

QString drugUsageDrugText(const std::vector<DrugUsageLine>& drugs, const QString& scheduleLabel)
{
    const QString gap(6, u' ');
    QString lines;
    for (const DrugUsageLine& d : drugs) {
        lines += d.name + gap + d.dose + gap + d.unit;
        for (const QString& day : d.days)
            if (!day.isEmpty())
                lines += gap + day;
        lines += QStringLiteral("\r\n");
    }
    return lines + QStringLiteral("\r\n") + scheduleLabel + QStringLiteral("\r\n\r\n") + kStandardSupportiveDrugs;
}

namespace {

template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, int height)
{
    auto* m = named(new QPlainTextEdit(parent), name);
    m->setMinimumHeight(height);
    return m;
}

}  // namespace

DrugUsagePage::DrugUsagePage(AppContext& context, QWidget* parent) : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("pgIlacKullanimRaporu"));
    m_behaviours = new ui::EditorBehaviours(this);

    grpHasta = named(new QGroupBox(QStringLiteral("HASTA BİLGİLERİ"), this), "grpHasta");
    auto* form = new QFormLayout(grpHasta);
    cxAd = named(new QLineEdit(grpHasta), "cxAd");
    cxTcno = named(new QLineEdit(grpHasta), "cxTcno");
    cxSosyalGuvence = named(new QLineEdit(grpHasta), "cxSosyalGuvence");
    cxKurumSicil = named(new QLineEdit(grpHasta), "cxKurumSicil");
    cxDosyaNo = named(new QLineEdit(grpHasta), "cxDosyaNo");
    cxBasvuruNo = named(new QLineEdit(grpHasta), "cxBasvuruNo");
    cxIlacMuafiyet = named(new QLineEdit(grpHasta), "cxIlacMuafiyet");
    cxDate = named(new ui::DateEdit(grpHasta), "cxDate");
    cxDate->setToday([this] { return m_ctx.now().date(); });
    cxTani = named(new QLineEdit(grpHasta), "cxTani");
    cxKlinikBilgi = memo(grpHasta, "cxKlinikBilgi", 50);
    form->addRow(QStringLiteral("Ad Soyad"), cxAd);
    form->addRow(QStringLiteral("Tc No"), cxTcno);
    form->addRow(QStringLiteral("Sosyal Güvencesi"), cxSosyalGuvence);
    form->addRow(QStringLiteral("Kurum Sicil No"), cxKurumSicil);
    form->addRow(QStringLiteral("Dosya No"), cxDosyaNo);
    form->addRow(QStringLiteral("Başvuru No"), cxBasvuruNo);
    form->addRow(QStringLiteral("İlaç Muafiyet Prot No"), cxIlacMuafiyet);
    form->addRow(QStringLiteral("Muayene Tarihi"), cxDate);
    form->addRow(QStringLiteral("Tanı"), cxTani);
    form->addRow(QStringLiteral("Klinik Bilgi"), cxKlinikBilgi);

    auto group = [this](const QString& title, const char* name, QPlainTextEdit*& editor, const char* editorName, int height) {
        auto* g = named(new QGroupBox(title, this), name);
        auto* l = new QVBoxLayout(g);
        editor = memo(g, editorName, height);
        l->addWidget(editor);
        return g;
    };
    QGroupBox* grpIlaclar = group(QStringLiteral("İLAÇLAR"), "grpIlaclar", cxIlacBilgileri, "cxIlacBilgileri", 160);
    QGroupBox* grpSure = group(QStringLiteral("SÜRE"), "grpSure", cxSure, "cxSure", 60);
    QGroupBox* grpDoktor = group(QStringLiteral("DOKTOR BİLGİSİ"), "grpDoktor", cxDoktor, "cxDoktor", 40);

    lblKurum = named(new QLabel(this), "lblKurum");
    QFont bold = lblKurum->font();
    bold.setBold(true);
    lblKurum->setFont(bold);
    cxButton21 = named(new QPushButton(QStringLiteral("YAZDIR"), this), "cxButton21");
    connect(cxButton21, &QPushButton::clicked, this, &DrugUsagePage::print);

    auto* right = new QVBoxLayout;
    right->addWidget(grpIlaclar, 3);
    right->addWidget(grpSure, 1);
    right->addWidget(grpDoktor, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(grpHasta, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblKurum, 1);
    bottom->addWidget(cxButton21);
    auto* top = new QVBoxLayout(this);
    top->addLayout(columns, 1);
    top->addLayout(bottom);

    // Enter in a single-line field moves on; the several-line fields take Enter as a new line.
    m_behaviours->attach({cxAd, cxTcno, cxSosyalGuvence, cxKurumSicil, cxDosyaNo, cxBasvuruNo, cxIlacMuafiyet, cxDate, cxTani});
    m_behaviours->attach({cxKlinikBilgi, cxIlacBilgileri, cxSure, cxDoktor}, ui::Behaviour::FocusColour);
}

void DrugUsagePage::fill(const Course& course)
{
    cxAd->setText(course.name);
    cxDosyaNo->setText(course.fileNo);
    cxDate->setDate(m_ctx.now().date());
    cxTani->setText(course.diagnosis);
    cxIlacBilgileri->setPlainText(drugUsageDrugText(course.drugs, course.scheduleLabel));
    cxSure->setPlainText(kExemptionText);
    cxDoktor->setPlainText(doctorName());
    lblKurum->setText(hospitalName());
}

QString DrugUsagePage::doctorName() const
{
    const QString number = m_ctx.currentUser().doctorNo();
    if (!number.isEmpty()) {
        Dataset q(m_ctx.connection(), QStringLiteral("qDoktorAdi"));
        if (ExecuteSql(q, QStringLiteral("SELECT * FROM t_doktor_tanim WHERE ID=:ID"), {{QStringLiteral("ID"), number}})
            && !q.isEmpty()) {
            QStringList parts;
            for (const char* f : {"UNVAN", "AD", "SOYAD"}) {
                const QString part = q.field(QLatin1String(f)).asString().trimmed();
                if (!part.isEmpty())
                    parts << part;
            }
            return parts.join(u' ');
        }
    }
    // A user without a doctor row: the login name, with a blank for its full stop.
    return QString(m_ctx.currentUser().userName()).replace(u'.', u' ');
}

QString DrugUsagePage::hospitalName() const
{
    Dataset q(m_ctx.connection(), QStringLiteral("qHastane"));
    if (!ExecuteSql(q, QStringLiteral("SELECT * FROM t_hastane_tanim")))
        return {};
    return q.field(QStringLiteral("KURUM_ADI")).asString();
}

DrugUsageReportFields DrugUsagePage::fields() const
{
    DrugUsageReportFields f;
    f.hospital = lblKurum->text();
    f.name = cxAd->text();
    f.tcNo = cxTcno->text();
    f.socialSecurity = cxSosyalGuvence->text();
    f.registryNo = cxKurumSicil->text();
    f.diagnosis = cxTani->text();
    f.clinicalInfo = cxKlinikBilgi->toPlainText();
    f.examinationDate = cxDate->text();
    f.applicationNo = cxBasvuruNo->text();
    f.exemptionNo = cxIlacMuafiyet->text();
    f.fileNo = cxDosyaNo->text();
    f.drugs = cxIlacBilgileri->toPlainText();
    f.duration = cxSure->toPlainText();
    f.doctor = cxDoktor->toPlainText();
    return f;
}

void DrugUsagePage::print()
{
    printDrugUsageReport(m_ctx, fields(), this);
}

}  // namespace zev::forms
