// TF_KurHazirlama: the doses in the window. The body surface area and the GFR of the course, the
// recomputation of every row, a dose typed into a "Doz" or "Hesaplanan" cell, a unit chosen, the
// "Ondalık Yok" pictures, and the fields and keys that start them. The arithmetic is the dose
// rule's; the reduction percentage applies wherever a dose is computed.

#include "course_window.h"

#include "app_context.h"
#include "binding_set.h"
#include "course_texts.h"
#include "dialogs.h"
#include "drug_table_model.h"
#include "editor_behaviours.h"
#include "lookup_combo.h"
#include "sql_exec.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace zev::course {

using namespace texts;

namespace {

std::optional<double> fieldNumber(const Dataset& q, const QString& name)
{
    if (!q.isOpen())
        return std::nullopt;
    const Field f = q.field(name);
    if (f.isNull() || (f.value().typeId() == QMetaType::QString && f.asString().trimmed().isEmpty()))
        return std::nullopt;
    return f.asDouble();
}

bool fieldEmpty(const Dataset& q, const QString& name)
{
    return !fieldNumber(q, name).has_value();
}

// Keys of a few fields, seen before their bindings see them.
class KeyHook : public QObject {
public:
    KeyHook(std::function<bool(QObject*, QEvent*)> hook, QObject* parent) : QObject(parent), m_hook(std::move(hook)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return m_hook(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_hook;
};

QString unreadableDoseMessage(const QString& typed)
{
    return kUnreadableDoseHead + typed.trimmed() + kUnreadableDoseTail;
}

}  // namespace

DoseMeasures TF_KurHazirlama::currentMeasures() const
{
    return DoseMeasures{fieldNumber(qHasta_Tedavi, QStringLiteral("Kilo")), fieldNumber(qHasta_Tedavi, QStringLiteral("Vya")),
                        fieldNumber(qHasta_Tedavi, QStringLiteral("Gfr"))};
}

int TF_KurHazirlama::currentReduction() const
{
    return reductionPercent(fieldNumber(qHasta_Tedavi, QStringLiteral("DOZ_REDUKSIYON")));
}

void TF_KurHazirlama::ComputeBsa()
{
    if (!isEditingCourse())
        return;
    const BsaResult r = course::ComputeBsa(fieldNumber(qHasta_Tedavi, QStringLiteral("Boy")),
                                           fieldNumber(qHasta_Tedavi, QStringLiteral("Kilo")));
    // Without height or weight the area is 0,00: the doses by area are then left empty.
    const double bsa = r.bsa.value_or(0.0);
    qHasta_Tedavi.setField(QStringLiteral("Vya"), bsa);
    if (r.askRounding
        && m_ctx.dialogs().ask(kBsaRoundingTitle, kBsaRoundingQuestion, Dialogs::Preselect::No))
        qHasta_Tedavi.setField(QStringLiteral("Vya"), bsaAfterRoundingAnswer(bsa, true));
    BsaConfirmed = true;
}

void TF_KurHazirlama::ComputeGfr()
{
    m_gfrPending = false;
    if (!isEditingCourse() || m_computingGfr)
        return;
    m_computingGfr = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_computingGfr};
    // What is being typed counts.
    bsKur->commitAll();
    GfrInputs in;
    in.weight = fieldNumber(qHasta_Tedavi, QStringLiteral("Kilo"));
    in.creatinine = fieldNumber(qHasta_Tedavi, QStringLiteral("Kreatinin"));
    in.sex = qHasta_Tedavi.field(QStringLiteral("Cinsiyet")).asString();
    // The age in completed years today: from the birth date when the patient has one, since the
    // age of the course record may have been copied from an earlier course.
    std::optional<int> recorded;
    if (const auto yas = fieldNumber(qHasta_Tedavi, QStringLiteral("Yas")))
        recorded = int(*yas);
    QDate birth;
    const QString tc = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    if (!tc.isEmpty()) {
        Dataset& q = m_ctx.qTmp3;
        if (ExecuteSql(q, QStringLiteral("SELECT DOGUM_TARIHI FROM t_hasta_tanim WHERE TC_No=:TC_NO"),
                       SqlValues{{QStringLiteral("TC_NO"), tc}})
            && !q.isEmpty())
            birth = q.field(QStringLiteral("DOGUM_TARIHI")).asDate();
        q.close();
        q.clearParams();
    }
    in.age = gfrAge(birth, m_ctx.now().date(), recorded);

    const GfrResult g = course::ComputeGfr(in);
    switch (g.status) {
    case GfrResult::Status::NoCreatinine:
        cxKreatinin->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kNoCreatinineMessage);
        return;
    case GfrResult::Status::NoSex:
        rbErkek->setFocus(Qt::OtherFocusReason);
        m_prompter->inform(kWarning, kNoSexMessage);
        return;
    case GfrResult::Status::Computed:
        qHasta_Tedavi.setField(QStringLiteral("Gfr"), *g.gfr);
        break;
    case GfrResult::Status::Unchanged:
        break;
    }
    BuildCourseFromProtocol();
}

void TF_KurHazirlama::RecalculateDoses()
{
    const DoseMeasures m = currentMeasures();
    const int percent = currentReduction();
    for (int r = 0; r < m_drugModel->rowCount(); ++r) {
        DrugTableRow row = m_drugModel->row(r);
        DoseRow dose{row.unit, row.dose, row.computed};
        course::RecalculateDoses(std::span<DoseRow>(&dose, 1), m, percent);
        if (dose.computed != row.computed) {
            row.computed = dose.computed;
            m_drugModel->setRow(r, row);
        }
    }
}

bool TF_KurHazirlama::onDrugCellTyped(int r, int column, const QString& text)
{
    // A question shown while the cell's editor closes must not come twice.
    if (m_cellTyping || !isEditingCourse())
        return false;
    m_cellTyping = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_cellTyping};

    DrugTableRow row = m_drugModel->row(r);
    // An editor left as it opened changes nothing (a hand-typed dose is not recomputed).
    if (column != DrugTableModel::Unit && text == m_drugModel->index(r, column).data(Qt::EditRole).toString())
        return false;
    DoseRow dose{row.unit, row.dose, row.computed};
    const DoseMeasures m = currentMeasures();
    const int percent = currentReduction();
    switch (column) {
    case DrugTableModel::Dose: {
        if (text.trimmed().isEmpty())
            return false;
        const auto typed = parseTypedDose(text);
        if (!typed) {
            m_prompter->inform(kWarning, unreadableDoseMessage(text));
            return false;
        }
        bool keep = true;
        if (doseNeedsConfirmation(row.protocolDose, *typed))
            keep = m_ctx.dialogs().ask(kDoseConfirmationTitle,
                                       doseConfirmationQuestion(cxKur_Id->currentText(), m_drugModel->drugName(r),
                                                                *row.protocolDose, row.unit, *typed));
        applyTypedDose(dose, *typed, row.protocolDose, keep, m, percent);
        row.dose = dose.referenceDose;
        row.computed = dose.computed;
        break;
    }
    case DrugTableModel::Computed: {
        // The patient's dose typed by hand is the dose given.
        if (text.trimmed().isEmpty()) {
            // Leaving an empty cell empty keeps its mark of the missing measurement.
            if (!row.computed.value)
                return false;
            row.computed = ComputedDose{};
            break;
        }
        const auto typed = parseTypedDose(text);
        if (!typed) {
            m_prompter->inform(kWarning, unreadableDoseMessage(text));
            return false;
        }
        row.computed = ComputedDose{*typed, MissingInput::None, false};
        break;
    }
    case DrugTableModel::Unit:
        if (text.isEmpty())
            return false;
        row.computed = doseForChosenUnit(dose, text, m, percent);
        row.unit = text;
        break;
    default:
        return false;
    }
    m_drugModel->setRow(r, row);
    return true;
}

void TF_KurHazirlama::onNoDecimalsToggled(bool on)
{
    RecalculateDoses();
    m_drugModel->setNoDecimals(on);
}

void TF_KurHazirlama::applyDoseEnabling()
{
    const bool editing = isEditingCourse();
    btnDozHesapla->setEnabled(actdozHesapla->isEnabled());
    btnGfrHesapla->setEnabled(actGfrHesapla->isEnabled());
    chkondalik->setEnabled(editing);
    if (!editing)
        static_cast<DrugTableView*>(Tree_Ilac)->dropOpenEditor();
    m_drugModel->setEditable(editing);
}

bool TF_KurHazirlama::doseFieldKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !isEditingCourse())
        return false;
    auto* field = static_cast<QWidget*>(watched);
    // The typed creatinine is committed first.
    if (ui::FieldBinding* b = bsKur->bindingOf(field))
        b->commit();
    if (fieldEmpty(qHasta_Tedavi, QStringLiteral("Kreatinin")))
        return false;
    ComputeGfr();
    // On to the next field, unless a message has sent the user to another one.
    if (QApplication::focusWidget() == field)
        ui::focusNextField(field);
    return true;
}

void TF_KurHazirlama::connectDoseEvents()
{
    connect(actdozHesapla, &QAction::triggered, this, [this] {
        bsKur->commitAll();
        RecalculateDoses();
    });
    connect(actGfrHesapla, &QAction::triggered, this, [this] {
        bsKur->commitAll();
        ComputeGfr();
    });
    connect(btnDozHesapla, &QPushButton::clicked, actdozHesapla, &QAction::trigger);
    connect(btnGfrHesapla, &QPushButton::clicked, actGfrHesapla, &QAction::trigger);
    connect(chkondalik, &QCheckBox::toggled, this, &TF_KurHazirlama::onNoDecimalsToggled);

    // Values typed by the user; what the window writes itself starts nothing.
    auto onTyped = [this](const char* field, std::function<void()> step) {
        if (ui::FieldBinding* b = bsKur->binding(QString::fromLatin1(field)))
            connect(b, &ui::FieldBinding::committed, this, std::move(step));
    };
    onTyped("Kur_Id", [this] { BuildCourseFromProtocol(); });
    onTyped("DOZ_REDUKSIYON", [this] { RecalculateDoses(); });
    onTyped("Gfr", [this] {
        if (isEditingCourse())
            RecalculateDoses();
    });
    onTyped("Kreatinin", [this] {
        if (!isEditingCourse() || fieldEmpty(qHasta_Tedavi, QStringLiteral("Kreatinin")))
            return;
        // Run once the event that committed it is done: leaving the field by clicking
        // " Gfr  Hesapla" computes it once, by the command.
        m_gfrPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_gfrPending)
                ComputeGfr();
        });
    });
    onTyped("Boy", [this] { CheckHeight(); });
    onTyped("Kilo", [this] { CheckWeight(); });
    onTyped("Vya", [this] { CheckBsaChange(); });

    // Enter in the creatinine, the series and the blood group computes the GFR.
    auto* hook = new KeyHook([this](QObject* o, QEvent* e) { return doseFieldKey(o, e); }, this);
    for (QWidget* w : {static_cast<QWidget*>(cxKreatinin), static_cast<QWidget*>(cxDBTextEdit2),
                       static_cast<QWidget*>(cxKAN_GRUBU)})
        w->installEventFilter(hook);
    applyDoseEnabling();
}

}  // namespace zev::course
