// TF_KurHazirlama, list page: the grid of saved courses, the search, moving through the courses
// and loading the one shown into the detail page.

#include "course_window.h"

#include "app_context.h"
#include "course_texts.h"
#include "dataset_grid.h"
#include "dataset_table_model.h"
#include "lookup_combo.h"
#include "lookup_model.h"
#include "search_panel.h"
#include "sql_exec.h"
#include "sql_quote.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zev::course {

using namespace texts;
using ui::GridColumn;

namespace {

const QString kAllCourses = QStringLiteral("SELECT k.*  FROM t_hasta_kur k");

}  // namespace

void TF_KurHazirlama::createListPage()
{
    const ui::ValueTexts sex{{QStringLiteral("E"), kMale}, {QStringLiteral("K"), kFemale}};
    const QList<GridColumn> columns{
        GridColumn::number(QStringLiteral("Kayıt No"), QStringLiteral("Id")),
        GridColumn::date(QStringLiteral("Kür Planlama Tarihi"), QStringLiteral("KUR_TARIHI")),
        GridColumn::date(QStringLiteral("Doz Değişim Tarihi"), QStringLiteral("KUR_ONAY_TARIHI")),
        GridColumn::date(QStringLiteral("Kayıt Tarihi"), QStringLiteral("Tarih")),
        GridColumn::text(QStringLiteral("Dosya No/T.C. No"), QStringLiteral("TC_No")),
        GridColumn::lookupText(QStringLiteral("Tanı"), QStringLiteral("TANI_ICD"), m_icdModel),
        GridColumn::lookupText(QStringLiteral("HistoPatoloji"), QStringLiteral("HISTOPATOLOJI_ID"), m_patolojiModel),
        GridColumn::text(QStringLiteral("Hasta Ad-Soyad"), QStringLiteral("Isim")),
        GridColumn::mapped(QStringLiteral("Cinsiyet"), QStringLiteral("Cinsiyet"), sex),
        GridColumn::lookupText(QStringLiteral("Kür Tanı Bilgisi"), QStringLiteral("Tani_Id"), m_taniTanimModel),
        GridColumn::number(QStringLiteral("Seri"), QStringLiteral("Seri_No")),
        GridColumn::lookupText(QStringLiteral("Kür Protokolü"), QStringLiteral("Kur_Id"), m_protocolTextModel),
        GridColumn::lookupText(QStringLiteral("Plan Bilgisi"), QStringLiteral("Plan_Id"), m_planModel),
        GridColumn::number(QStringLiteral("Yaş"), QStringLiteral("Yas")),
        GridColumn::number(QStringLiteral("Boy"), QStringLiteral("Boy")),
        GridColumn::number(QStringLiteral("Kilo"), QStringLiteral("Kilo")),
        GridColumn::number(QStringLiteral("Vya Değeri"), QStringLiteral("Vya")),
        GridColumn::number(QStringLiteral("Kreatinin Değeri"), QStringLiteral("Kreatinin")),
        GridColumn::number(QStringLiteral("Gfr Değeri"), QStringLiteral("Gfr")),
        GridColumn::text(QStringLiteral("Kt Değişim Sebebi"), QStringLiteral("KT_DEGISIM_SEBEBI")),
        GridColumn::lookupText(QStringLiteral("Doktor Bilgisi"), QStringLiteral("Doktor_Id"), m_doctorModel),
    };
    m_kurModel = new ui::DatasetTableModel(qHasta_Tedavi, columns, this);
    Grid_Kur_ = new ui::DatasetGrid(pgList);
    Grid_Kur_->setObjectName(QStringLiteral("Grid_Kur_"));
    Grid_Kur_->setDatasetModel(m_kurModel);
    Grid_Kur_->setWordWrap(false);
    Grid_Kur_->horizontalHeader()->setDefaultSectionSize(90);
    for (auto [field, width] : {std::pair{"TANI_ICD", 220}, std::pair{"HISTOPATOLOJI_ID", 180},
                                std::pair{"Isim", 160}, std::pair{"Tani_Id", 160}, std::pair{"Kur_Id", 240},
                                std::pair{"Plan_Id", 120}, std::pair{"TC_No", 100}, std::pair{"Doktor_Id", 140},
                                std::pair{"KT_DEGISIM_SEBEBI", 160}, std::pair{"Id", 70}, std::pair{"Seri_No", 45},
                                std::pair{"Yas", 45}, std::pair{"Boy", 45}, std::pair{"Kilo", 45},
                                std::pair{"Cinsiyet", 60}})
        Grid_Kur_->setColumnWidth(m_kurModel->columnOf(QString::fromLatin1(field)), width);
    Grid_Kur_->setColumnVisible(QStringLiteral("Tarih"), false);

    const ui::SearchPanel search = ui::createSearchPanel(
        pgList, {QStringLiteral("T.C. No"), QStringLiteral("Hasta İsmi"), QStringLiteral("Tanı")},
        [this](int kind, const QString& word) { SearchCourses(kind, word); });
    grpKayitArama = search.group;
    cmb_aramatip = search.place;
    txt_arama = search.word;
    btnara = search.button;

    auto* l = new QVBoxLayout(pgList);
    l->addWidget(Grid_Kur_, 1);
    l->addWidget(grpKayitArama);

}

void TF_KurHazirlama::SearchCourses(int kind, const QString& word)
{
    if (isEditingCourse())
        return;
    // The word is bound, so that an apostrophe ("O'Brien") is searched as typed.
    const SqlValues pattern{{QStringLiteral("KELIME"), QLatin1Char('%') + word + QLatin1Char('%')}};
    switch (kind) {
    case 0:
        ExecuteSql(qHasta_Tedavi, kAllCourses + QStringLiteral(" where TC_No like :KELIME"), pattern);
        break;
    case 1:
        ExecuteSql(qHasta_Tedavi, kAllCourses + QStringLiteral(" where Isim like :KELIME"), pattern);
        break;
    case 2: {
        Dataset& q = m_ctx.qTmp;
        if (!ExecuteSql(q, QStringLiteral("SELECT ID FROM t_tani_tanim where ACIKLAMA like :KELIME"), pattern))
            return;
        QStringList ids;
        for (q.first(); !q.eof(); q.next())
            ids << sql::integer(q.field(QStringLiteral("ID")).asInteger());
        q.close();
        q.clearParams();
        if (ids.isEmpty())
            return;  // no group matches: the list stays as it was
        ExecuteSql(qHasta_Tedavi, kAllCourses + QStringLiteral(" where Tani_Id IN (") + ids.join(QLatin1Char(','))
                                      + QLatin1Char(')'),
                   SqlValues{});
        break;
    }
    default:
        break;
    }
}

void TF_KurHazirlama::runSearchCommand()
{
    showPage(pgList);
    txt_arama->setFocus(Qt::ShortcutFocusReason);
}

void TF_KurHazirlama::runNavigation(int step)
{
    if (!isEditingCourse()) {
        switch (step) {
        case 0: Grid_Kur_->firstRow(); break;
        case 1: Grid_Kur_->priorRow(); break;
        case 2: Grid_Kur_->nextRow(); break;
        default: Grid_Kur_->lastRow(); break;
        }
    }
    if (PageControl1->currentWidget() == pgDetail)
        loadCourseDetail();
}

void TF_KurHazirlama::loadCourseDetail()
{
    if (!qHasta_Tedavi.isOpen() || qHasta_Tedavi.isEmpty()
        || qHasta_Tedavi.field(QStringLiteral("Id")).asInteger() <= 0)
        return;
    // The diagnosis choice offers the patient's own diagnoses.
    const QString tc = qHasta_Tedavi.field(QStringLiteral("TC_No")).asString();
    qHasta_Takip.setFilter(QStringLiteral("TC_NO=") + sql::quote(tc));
    qHasta_Takip.setFiltered(true);
    const QVariant id = qHasta_Tedavi.field(QStringLiteral("Id")).value();
    ExecuteSql(qHasta_Tedavi_Detay,
               QStringLiteral("Select * From t_hasta_kur_detay where HASTA_KUR_ID=:ID ORDER BY SIRA_NO"),
               SqlValues{{QStringLiteral("ID"), id}});
    ExecuteSql(qHastaUygulama,
               QStringLiteral("Select * From t_hasta_kur_uygulama where KUR_ID=:KUR_ID AND TC_NO=:TC_NO"),
               SqlValues{{QStringLiteral("KUR_ID"), qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value()},
                         {QStringLiteral("TC_NO"), tc}});
    ShowCourseDetail();
}

void TF_KurHazirlama::enterDetailPage()
{
    if (!isEditingCourse())
        loadCourseDetail();
    lblbaslik->setText(cxKur_Id->currentText().isEmpty() ? kEmptyLabel : cxKur_Id->currentText());
    const QString series = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                               ? qHasta_Tedavi.field(QStringLiteral("Seri_No")).asString()
                               : QString();
    grpKur->setTitle(series + kNoteCaptionSuffix);
    if (cxTC_No->isEnabled() && !cxTC_No->isReadOnly())
        cxTC_No->setFocus(Qt::OtherFocusReason);
}

void TF_KurHazirlama::setCycleLabel(const QString& text)
{
    lblkur_gun->setText(text);
    // The label starts black; the blinking turns it red and back while it has a text.
    QPalette p = lblkur_gun->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    lblkur_gun->setPalette(p);
}

void TF_KurHazirlama::ShowCourseDetail()
{
    showSavedDrugRows();
    const QVariant protocol = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                                  ? qHasta_Tedavi.field(QStringLiteral("Kur_Id")).value()
                                  : QVariant();
    memKaynak->clear();
    LoadApplicationRows();
    if (protocol.isNull() || protocol.toString().isEmpty()) {
        setCycleLabel(kEmptyLabel);
        return;
    }
    showProtocolTexts(protocol, m_ctx.qTmp);
    BuildDoseHistory();
}

}  // namespace zev::course
