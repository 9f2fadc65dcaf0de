#include "verification_window.h"

#include "app_context.h"
#include "dialogs.h"
#include "dose_rules.h"
#include "safety_records.h"
#include "settings_store.h"
#include "sql_exec.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace zev::course {

const QString TF_KurDogrula::kCaption = QStringLiteral("Kürü Doğrula");
const QString TF_KurDogrula::kVerified = QStringLiteral("Kür doğrulandı");
const QString TF_KurDogrula::kMismatchQuestion = QStringLiteral(
    "Yeniden hesaplanan değerlerden bazıları kayıtlı değerlerden farklı. Yine de doğrulansın mı?");
const QString TF_KurDogrula::kNotSaved = QStringLiteral("Kür kayıtlı değil; önce kaydediniz");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kInfo = QStringLiteral("Bilgi");
const QString kNone = QStringLiteral("—");

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance + 1e-9;
}

QString doseWithUnit(std::optional<double> v, const QString& unit)
{
    return v ? doseText(v, false) + ' ' + unit : kNone;
}

}  // namespace

TF_KurDogrula::TF_KurDogrula(AppContext& context, qint64 courseId, QWidget* parent)
    : QDialog(parent), m_ctx(context), m_courseId(courseId)
{
    setObjectName(QStringLiteral("TF_KurDogrula"));
    setWindowTitle(kCaption);

    lblKur = new QLabel(this);
    lblKur->setObjectName(QStringLiteral("lblKur"));
    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    grdHesap = new QTableWidget(0, 4, this);
    grdHesap->setObjectName(QStringLiteral("grdHesap"));
    grdHesap->setHorizontalHeaderLabels({QStringLiteral("Değer"), QStringLiteral("Kayıtlı"), QStringLiteral("Yeniden Hesaplanan"),
                                         QStringLiteral("Sonuç")});
    grdHesap->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHesap->verticalHeader()->hide();
    grdHesap->horizontalHeader()->setStretchLastSection(true);
    txtDogrulayan = new QLineEdit(this);
    txtDogrulayan->setObjectName(QStringLiteral("txtDogrulayan"));
    txtDogrulayan->setPlaceholderText(QStringLiteral("Ad.Soyad"));
    txtSifre = new QLineEdit(this);
    txtSifre->setObjectName(QStringLiteral("txtSifre"));
    txtSifre->setEchoMode(QLineEdit::Password);
    btnDogrula = new QPushButton(QStringLiteral("Doğrula"), this);
    btnDogrula->setObjectName(QStringLiteral("btnDogrula"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnDogrula->setAutoDefault(false);
    btnKapat->setAutoDefault(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Doğrulayan Doktor"), this), 0, 0);
    form->addWidget(txtDogrulayan, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Şifre"), this), 1, 0);
    form->addWidget(txtSifre, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnDogrula);
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblKur);
    layout->addWidget(grdHesap, 1);
    layout->addWidget(lblDurum);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btnDogrula, &QPushButton::clicked, this, &TF_KurDogrula::btnDogrulaClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtSifre, &QLineEdit::returnPressed, this, &TF_KurDogrula::btnDogrulaClick);
    connect(txtDogrulayan, &QLineEdit::returnPressed, txtSifre, qOverload<>(&QWidget::setFocus));

    m_ctx.EnsureConnected();
    recalculate();
    showStatus();
    resize(720, 460);
}

bool TF_KurDogrula::allAgree() const
{
    return std::all_of(m_lines.begin(), m_lines.end(), [](const Line& l) { return l.agrees; });
}

void TF_KurDogrula::recalculate()
{
    m_lines.clear();
    m_content = safety::loadVerifiedContent(m_ctx, m_courseId);
    Dataset q(m_ctx.connection());
    if (m_content && ExecuteSql(q, QStringLiteral("SELECT Isim, Doktor_Id, Seri_No FROM t_hasta_kur WHERE Id=:ID"),
                                {{QStringLiteral("ID"), m_courseId}}) && !q.eof()) {
        m_preparingDoctor = q.field(QStringLiteral("Doktor_Id")).asInteger();
        lblKur->setText(QStringLiteral("Kayıt No %1 — %2").arg(m_courseId).arg(q.field(QStringLiteral("Isim")).asString()));
    }
    btnDogrula->setEnabled(m_content.has_value());
    if (!m_content) {
        lblKur->setText(kNotSaved);
        grdHesap->setRowCount(0);
        return;
    }
    const safety::VerifiedContent& c = *m_content;

    // Body surface area: the stored 2 after the rounding question agrees with a larger one.
    const BsaResult bsa = ComputeBsa(c.height, c.weight);
    std::optional<double> bsaUsed = bsa.bsa;
    Line bsaLine{QStringLiteral("Vücut Yüzey Alanı (m²)"), c.bsa ? bsaText(*c.bsa) : kNone,
                 bsa.bsa ? bsaText(*bsa.bsa) : kNone, false};
    if (c.bsa && bsa.bsa) {
        bsaLine.agrees = near(*c.bsa, *bsa.bsa, 0.005);
        if (!bsaLine.agrees && bsa.askRounding && near(*c.bsa, kBsaRoundingThreshold, 0.005)) {
            bsaLine.agrees = true;
            bsaLine.recalculated += QStringLiteral(" (2'ye yuvarlandı)");
            bsaUsed = kBsaRoundingThreshold;
        }
    } else {
        bsaLine.agrees = !c.bsa && !bsa.bsa;
    }
    m_lines.push_back(bsaLine);

    const GfrResult gfr = ComputeGfr(GfrInputs{c.weight, c.creatinine, c.age, c.sex});
    const std::optional<double> gfrNow = gfr.status == GfrResult::Status::Computed ? gfr.gfr : std::nullopt;
    Line gfrLine{QStringLiteral("GFR (mL/dk)"), c.gfr ? gfrText(*c.gfr) : kNone, gfrNow ? gfrText(*gfrNow) : kNone, false};
    gfrLine.agrees = (c.gfr && gfrNow) ? near(*c.gfr, *gfrNow, 0.5) : (!c.gfr && !gfrNow);
    m_lines.push_back(gfrLine);

    const DoseMeasures measures{c.weight, bsaUsed, gfrNow};
    const int percent = reductionPercent(c.reduction);
    for (const safety::VerifiedContent::Drug& d : c.drugs) {
        const ComputedDose now = PatientDose(d.unit, d.dose, measures, percent);
        Line l{QStringLiteral("%1 (%2 %3)").arg(d.drug, d.dose ? gfrText(*d.dose) : kNone, d.unit), doseWithUnit(d.computed, d.unit2),
               QString(), false};
        if (now.outsideRule) {
            l.recalculated = QStringLiteral("hesaplanamadı (birim %1)").arg(d.unit);
        } else if (!now.value) {
            l.recalculated = kNone + QStringLiteral(" ") + missingInputText(now.missing);
            l.agrees = !d.computed;
        } else {
            l.recalculated = doseWithUnit(now.value, d.unit2);
            l.agrees = d.computed && near(*d.computed, *now.value, std::max(0.5, std::abs(*now.value) * 0.005));
        }
        m_lines.push_back(l);
    }

    grdHesap->setRowCount(int(m_lines.size()));
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const Line& l = m_lines[size_t(i)];
        const QStringList cells{l.what, l.stored, l.recalculated, l.agrees ? QStringLiteral("Uygun") : QStringLiteral("FARKLI")};
        for (int k = 0; k < cells.size(); ++k) {
            auto* item = new QTableWidgetItem(cells[k]);
            if (k == 1 || k == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!l.agrees)
                item->setForeground(QColor(180, 0, 0));
            grdHesap->setItem(i, k, item);
        }
    }
    grdHesap->resizeColumnsToContents();
}

void TF_KurDogrula::showStatus()
{
    const auto stored = safety::currentVerification(m_ctx, m_courseId);
    if (!stored) {
        lblDurum->setText(QStringLiteral("Doğrulanmadı"));
        return;
    }
    const bool holds = m_content && safety::verificationHolds(stored->fingerprint, safety::fingerprint(*m_content));
    const QString who = QStringLiteral("%1, %2").arg(stored->doctorName, stored->when.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    lblDurum->setText(holds ? QStringLiteral("Doğrulayan: %1").arg(who)
                            : QStringLiteral("Doğrulama geçersiz: kür %1 doğrulamasından sonra değişti").arg(who));
}

void TF_KurDogrula::btnDogrulaClick()
{
    if (!m_content)
        return;
    const QString name = txtDogrulayan->text().trimmed();
    const QString typed = txtSifre->text();
    const auto doctor = safety::doctorByLoginName(m_ctx, name);
    safety::VerificationAttempt a;
    if (doctor)
        a.verifierDoctorId = doctor->id;
    a.preparingDoctorId = m_preparingDoctor;
    a.currentUserDoctorId = m_ctx.currentUser().doctorNo().toLongLong();
    a.passwordMatches = m_ctx.settings().passwordMatches(typed);
    a.defaultPassword = typed == SettingsStore::defaultPassword();
    const safety::VerificationRefusal refusal = safety::checkVerifier(a);
    if (refusal != safety::VerificationRefusal::None) {
        txtSifre->clear();
        (refusal == safety::VerificationRefusal::WrongPassword || refusal == safety::VerificationRefusal::DefaultPassword
             ? txtSifre
             : txtDogrulayan)
            ->setFocus();
        m_ctx.dialogs().inform(kWarning, safety::verificationRefusalText(refusal));
        return;
    }
    if (!allAgree() && !m_ctx.dialogs().ask(kWarning, kMismatchQuestion, Dialogs::Preselect::No))
        return;
    // What is verified is the course as saved now.
    m_content = safety::loadVerifiedContent(m_ctx, m_courseId);
    if (!m_content || !safety::recordVerification(m_ctx, m_courseId, doctor->id, doctor->name, safety::fingerprint(*m_content)))
        return;
    txtSifre->clear();
    showStatus();
    m_ctx.dialogs().inform(kInfo, kVerified);
}

}  // namespace zev::course
