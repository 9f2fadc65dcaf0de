#pragma once
// The course window with a course being prepared: a test protocol beside the delivered catalogue
// (a drug dosed by area, one in gray, one by AUC, one without a dose, one by weight; time cells
// with and without values; three template applications; a source), the patient's saved
// application of that protocol, and helpers that choose, type and read as the user does.

#include "course_fixture.h"

#include "drug_table_model.h"
#include "lookup_combo.h"
#include "lookup_model.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeView>

namespace zev::test {

inline constexpr int kTestProtocol = 950;

inline QString seedTestProtocol(const QString& path)
{
    return execSql(path, QString::fromUtf8(
        "INSERT INTO t_tani (ID,ACIKLAMA,TUR,SIRA_NO) VALUES (950,'TEST PROTOKOLÜ','1',1);"
        "INSERT INTO t_kur (ID,K_ADI,PROTOKOL_ID,GUN_SAYI,GUNDIGER,NOT_1,ACIKLAMA)"
        " VALUES (950,'TEST',950,21,NULL,'Nötropeni açısından izleyiniz.',NULL);"
        "INSERT INTO t_kur_detay (ID,KUR_ID,ILAC,DOZ,BIRIM_1,BIRIM_2,VERILIS,EMEZIS,STATU) VALUES"
        " (9501,950,'DOSETAKSEL',100,'mg/m²','mg','250 ml SF içinde 1 saatte',2,1),"
        " (9502,950,'RADYOTERAPİ',2,'gy/gün','mg','Günde bir fraksiyon',1,1),"
        " (9503,950,'KARBOPLATİN',5,'auc','mg','500 ml %5 dekstroz içinde',4,1),"
        " (9504,950,'DEKSAMETAZON',NULL,'mg','mg','İV bolus',0,1),"
        " (9505,950,'TRASTUZUMAB',6,'mg/kg','mg','90 dakikada',1,1);"
        "INSERT INTO t_kur_gun (ID,KUR_ID,ACIKLAMA,DEGER,ILAC_ID,STATU) VALUES"
        " (95001,950,'1. gün','08:00',9501,1),(95002,950,'8. gün','10:00',9501,1),"
        " (95003,950,'',NULL,9501,1),(95004,950,'15. gün','12:00',9501,1),"
        " (95005,950,'1. gün',NULL,9503,1),(95006,950,'2. gün','09:00',9503,1);"
        "INSERT INTO t_kur_uygulama (ID,KUR_ID,ACIKLAMA,STATU) VALUES"
        " (9501,950,'1. Kür',1),(9502,950,'2. Kür',1),(9503,950,'3. Kür',1);"
        "INSERT INTO t_kaynak (ID,KUR_ID,KAYNAK) VALUES (950,950,'Test kaynağı 2026');"
        "INSERT INTO t_hasta_kur_uygulama (ID,HASTA_KUR_ID,KUR_ID,ACIKLAMA,TARIH,TC_No,ONAY_DRM,ONAY_TARIHI) VALUES"
        " (9601,101,950,'1. Kür','2026-12-01','11111111111',2,'2026-12-01'),"
        " (9602,101,950,'2. Kür','2026-12-22','11111111111',0,'1899-01-30');"));
}

// The rows of the test protocol in the table's order.
enum TestRow { Docetaxel, Radiotherapy, Carboplatin, Dexamethasone, Trastuzumab };

struct DrugFixture : CourseFixture {
    bool prepareDrugs()
    {
        if (!prepare() || !seedTestProtocol(db()).isEmpty())
            return false;
        context->currentUser().setHeightMin(100);
        context->currentUser().setHeightMax(220);
        context->currentUser().setWeightMin(30);
        context->currentUser().setWeightMax(200);
        return true;
    }

    course::TF_KurHazirlama& openDetail()
    {
        course::TF_KurHazirlama& win = open();
        win.PageControl1->setCurrentWidget(win.pgDetail);
        return win;
    }

    // A new course record with the given values, as the intake leaves it.
    void startCourse(const QList<std::pair<QString, QVariant>>& values)
    {
        w->qHasta_Tedavi.append();
        for (const auto& [field, value] : values)
            w->qHasta_Tedavi.setField(field, value);
    }

    // Chooses the protocol in "Kür Protokolü" as the user does.
    bool chooseProtocol(int id)
    {
        ui::LookupCombo* combo = w->cxKur_Id;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i, ui::LookupListModel::KeyRole).toInt() == id) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                return true;
            }
        return false;
    }

    // Types a value into a field and presses Enter.
    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    course::DrugTableModel* model() const { return w->drugTableModel(); }
    QString shown(int row, int column) const { return model()->index(row, column).data().toString(); }
    QVariant number(int row, int column) const
    {
        return model()->index(row, column).data(course::DrugTableModel::ValueRole);
    }
    // Types into a cell of the drug table through the model, as the cell's editor commits.
    bool typeCell(int row, int column, const QString& text) const
    {
        return model()->setData(model()->index(row, column), text, Qt::EditRole);
    }
};

}  // namespace zev::test
