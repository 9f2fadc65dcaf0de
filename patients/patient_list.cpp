// TF_Hasta, list page: the patient grid, the search and its box.

#include "patient_window.h"

#include "app_context.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "field_values.h"
#include "lazy_list_model.h"
#include "lookup_model.h"
#include "patient_texts.h"
#include "search_panel.h"
#include "sql_exec.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zev::patients {

using namespace texts;
using ui::GridColumn;

void TF_Hasta::createListPage()
{
    m_ilModel = new ui::LookupListModel(m_ctx.qIl, QStringLiteral("sehirID"), QStringLiteral("normalharf"), this);
    m_ilceModel = new ui::LookupListModel(m_ctx.qIlce, QStringLiteral("ilceID"), QStringLiteral("ilce"), this);
    // A diagnosis is chosen by its full code (the sub-code, "C50.4") or its title; each list shows
    // the other beside it, and typing either finds it.
    m_taniKodModel = new ui::LookupListModel(qTani, QStringLiteral("ID"), QStringLiteral("ICD_ALT"), this);
    m_taniKodModel->setDetailField(QStringLiteral("ACIKLAMA"));
    m_taniAdModel = new ui::LookupListModel(qTani, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"), this);
    m_taniAdModel->setDetailField(QStringLiteral("ICD_ALT"));
    m_patolojiModel = new ui::LookupListModel(qPatoloji, QStringLiteral("ID"), QString::fromUtf8("PATOLOJİ"), this);

    const ui::ValueTexts sex{{QStringLiteral("E"), QStringLiteral("ERKEK")}, {QStringLiteral("K"), QStringLiteral("KADIN")}};
    const ui::ValueTexts yesNo = ui::yesNoTexts();
    const QList<GridColumn> columns{
        GridColumn::text(QStringLiteral("T.C. No"), QStringLiteral("TC_No")),
        GridColumn::text(QStringLiteral("Hasta Adı"), QStringLiteral("Ad")),
        GridColumn::text(QStringLiteral("Hasta Soyadı"), QStringLiteral("Soyad")),
        GridColumn::lookupText(QStringLiteral("Tani"), QStringLiteral("Tani_Id"), m_taniAdModel),
        GridColumn::text(QStringLiteral("Evre"), QStringLiteral("EVRE")),
        GridColumn::text(QStringLiteral("TNM"), QStringLiteral("TNM")),
        GridColumn::lookupText(QStringLiteral("HistoPatoloji"), QStringLiteral("HISTOPATOLOJI_ID"), m_patolojiModel),
        GridColumn::date(QStringLiteral("Tanı Tarihi"), QStringLiteral("Tani_Tarihi")),
        GridColumn::date(QStringLiteral("Operasyon Tarihi"), QStringLiteral("Operasyon_Tarihi")),
        GridColumn::number(QStringLiteral("Yaş"), QStringLiteral("Yas")),
        GridColumn::number(QStringLiteral("Kilo"), QStringLiteral("Kilo")),
        GridColumn::number(QStringLiteral("Boy"), QStringLiteral("Boy")),
        GridColumn::mapped(QStringLiteral("Cinsiyet"), QStringLiteral("Cinsiyet"), sex),
        GridColumn::text(QStringLiteral("Telefon"), QStringLiteral("Tel1")),
        GridColumn::text(QStringLiteral("Cep Telefon"), QStringLiteral("Tel2")),
        GridColumn::lookupText(QStringLiteral("Şehir"), QStringLiteral("Sehir_Id"), m_ilModel),
        GridColumn::lookupText(QStringLiteral("İlçe"), QStringLiteral("Ilce_Id"), m_ilceModel),
        GridColumn::text(QStringLiteral("Adres"), QStringLiteral("Adres")),
        GridColumn::mapped(QStringLiteral("Sigara Kullanımı"), QStringLiteral("Sigara_Drm"), yesNo),
        GridColumn::text(QStringLiteral("Sigara Miktar"), QStringLiteral("Sigara_Miktar")),
        GridColumn::mapped(QStringLiteral("Alkol Kullanımı"), QStringLiteral("Alkol_Drm"), yesNo),
        GridColumn::number(QStringLiteral("Alkol Miktar"), QStringLiteral("Alkol_Miktar")),
        GridColumn::number(QStringLiteral("Alkol Yil"), QStringLiteral("Alkol_Yil")),
        GridColumn::text(QStringLiteral("Ek Bilgi"), QStringLiteral("Ek_Bilgi")),
    };
    m_hastaList = new ui::LazyListModel(m_ctx.connection(), QStringLiteral("t_hasta_tanim"), columns, this);
    m_hastaList->setRecordHandlers([this] { return !qHasta.isEditing(); },
                                   [this](int row) {
                                       showListedPatient(row);
                                       return true;
                                   });
    Grid_Hasta = new ui::DatasetGrid(pgList);
    Grid_Hasta->setObjectName(QStringLiteral("Grid_Hasta"));
    Grid_Hasta->setListModel(m_hastaList);
    Grid_Hasta->setWordWrap(false);
    Grid_Hasta->horizontalHeader()->setDefaultSectionSize(110);
    Grid_Hasta->setColumnWidth(m_hastaList->columnOf(QStringLiteral("TC_No")), 100);
    Grid_Hasta->setColumnWidth(m_hastaList->columnOf(QStringLiteral("Tani_Id")), 200);
    Grid_Hasta->setColumnWidth(m_hastaList->columnOf(QStringLiteral("Adres")), 200);
    // Every patient, the first one current (the record pages do not exist yet).
    m_hastaList->setCondition();
    loadPatient(m_hastaList->keyAt(0));
    m_hastaList->setCurrentRow(m_hastaList->rowCount() > 0 ? 0 : -1);

    const ui::SearchPanel search = ui::createSearchPanel(
        pgList, {QStringLiteral("T.C. No"), QStringLiteral("Hasta Adi"), QStringLiteral("Hasta Soyadı"), QStringLiteral("Tanı")},
        [this](int place, const QString& word) { SearchPatients(place, word); });
    grpKayitArama = search.group;
    cmb_aramatip = search.place;
    txt_arama = search.word;
    btnara = search.button;

    auto* l = new QVBoxLayout(pgList);
    l->addWidget(Grid_Hasta, 1);
    l->addWidget(grpKayitArama);

}

void TF_Hasta::loadPatient(const QString& tcNo)
{
    // No number: no row, but the fields for a new record.
    ExecuteSql(qHasta, QStringLiteral("SELECT * from t_hasta_tanim where TC_No=:TC_No"),
               {{QStringLiteral("TC_No"), tcNo.isEmpty() ? QVariant() : QVariant(tcNo)}});
}

void TF_Hasta::showListedPatient(int row)
{
    const QString tc = m_hastaList->keyAt(row);
    loadPatient(tc);
    m_hastaList->setCurrentRow(tc.isEmpty() ? -1 : row);
    onPatientScrolled();
}

bool TF_Hasta::selectPatientRow(int row)
{
    if (isEditingPatient() || row < 0 || row >= m_hastaList->rowCount())
        return false;
    showListedPatient(row);
    return true;
}

bool TF_Hasta::selectPatient(const QString& tcNo)
{
    return selectPatientRow(m_hastaList->rowOfKey(tcNo));
}

void TF_Hasta::setListCondition(const QString& condition, const SqlValues& values)
{
    m_hastaList->setCondition(condition, values);
    showListedPatient(m_hastaList->rowCount() > 0 ? 0 : -1);
}

void TF_Hasta::refreshPatients()
{
    if (!m_hastaList->outdated())
        return;  // nothing was written since: the list and the record stay as read
    const QString tc = qHasta.isOpen() ? qHasta.field(QStringLiteral("TC_No")).asString() : QString();
    const int row = m_hastaList->currentRow();
    // The rows in view are read again at once where the list is in key order; in an order of
    // the user's, as the grid asks for them.
    int first = -1, last = -2;
    if (Grid_Hasta->horizontalHeader()->sortIndicatorSection() < 0 || !Grid_Hasta->isSortingEnabled()) {
        const int top = Grid_Hasta->rowAt(0);
        const int bottom = Grid_Hasta->rowAt(Grid_Hasta->viewport()->height() - 1);
        first = top < 0 ? 0 : top;
        last = bottom < 0 ? first + 40 : bottom;
    }
    m_hastaList->refreshIfChanged(first, last);
    if (!m_pinnedTcNo.isEmpty()) {
        loadPatient(m_pinnedTcNo);
        return;
    }
    int now = tc.isEmpty() ? -1 : m_hastaList->rowOfKey(tc);
    if (now < 0 && row >= 0)
        now = qMin(row, m_hastaList->rowCount() - 1);
    loadPatient(m_hastaList->keyAt(now));
    m_hastaList->setCurrentRow(now);
    if (m_hastaList->keyAt(now) != tc)
        onPatientScrolled();
}

void TF_Hasta::patientWritten(const QString& tcNo, const QString& before)
{
    const int row = m_hastaList->currentRow();
    if (!before.isEmpty() && before != tcNo)
        m_hastaList->refreshKey(before);
    int now = m_hastaList->refreshKey(tcNo);
    if (!m_pinnedTcNo.isEmpty()) {
        m_hastaList->setCurrentRow(now);
        return;
    }
    // A patient the search no longer finds leaves the list: the record on the same place.
    if (now < 0 && row >= 0)
        now = qMin(row, m_hastaList->rowCount() - 1);
    if (m_hastaList->keyAt(now) != tcNo || !qHasta.isOpen() || qHasta.isEmpty())
        showListedPatient(now);
    else
        m_hastaList->setCurrentRow(now);
}

void TF_Hasta::SearchPatients(int place, const QString& word)
{
    if (qHasta.isEditing())
        return;
    // The word is bound, so that an apostrophe is searched as typed; an empty word lists all.
    if (word.isEmpty()) {
        setListCondition({}, {});
        return;
    }
    const SqlValues pattern{{QStringLiteral("KELIME"), QLatin1Char('%') + word + QLatin1Char('%')}};
    switch (place) {
    case 0:
    case 1:
    case 2: {
        static const char* const columns[] = {"TC_No", "Ad", "Soyad"};
        setListCondition(QStringLiteral("%1 like :KELIME").arg(QLatin1String(columns[place])), pattern);
        break;
    }
    case 3: {
        Dataset& q = m_ctx.qTmp;
        if (!ExecuteSql(q, QStringLiteral("SELECT COUNT(*) AS N FROM t_tani_icd where ACIKLAMA like :KELIME"), pattern))
            return;
        const bool matches = q.field(QStringLiteral("N")).asInteger() > 0;
        q.close();
        q.clearParams();
        if (!matches)
            return;  // no diagnosis matches: the list stays as it was
        setListCondition(QStringLiteral("Tani_Id IN (SELECT ID FROM t_tani_icd where ACIKLAMA like :KELIME)"), pattern);
        break;
    }
    default:
        break;
    }
}

void TF_Hasta::showPatientList()
{
    if (isEditingPatient() || isEditingFollowUp()) {
        m_prompter->inform(kWarning, kCompleteFirst);
        return;
    }
    PageControl1->setTabVisible(PageControl1->indexOf(pgList), true);
    PageControl1->setTabVisible(PageControl1->indexOf(pgDetail), true);
    if (!m_pinnedTcNo.isEmpty()) {
        // Back to the list: the patient stays current where listed.
        const QString tc = m_pinnedTcNo;
        m_pinnedTcNo.clear();
        m_hastaList->refreshIfChanged(0, 40);
        const int row = m_hastaList->rowOfKey(tc);
        showListedPatient(row >= 0 ? row : (m_hastaList->rowCount() > 0 ? 0 : -1));
    }
    showPage(pgList);
}

void TF_Hasta::startPatientWith(const QString& tcNo)
{
    if (isEditingPatient() || isEditingFollowUp()) {
        m_prompter->inform(kWarning, kCompleteFirst);
        return;
    }
    PageControl1->setTabVisible(PageControl1->indexOf(pgList), true);
    PageControl1->setTabVisible(PageControl1->indexOf(pgDetail), true);
    runInsertCommand();
    if (qHasta.state() == Dataset::State::Insert)
        qHasta.setField(QStringLiteral("TC_No"), tcNo.left(11));
}

}  // namespace zev::patients
