// TF_KurHazirlama: the favourite panel grpFavori: the course being shaped stored as a protocol of
// the favourites group, a favourite deleted, administration-time columns shown and hidden.

#include "course_window.h"

#include "app_context.h"
#include "connection.h"
#include "course_texts.h"
#include "dataset.h"
#include "db_error.h"
#include "dialogs.h"
#include "favorite_panel.h"
#include "favorite_writer.h"
#include "lookup_combo.h"
#include "schedule_rules.h"
#include "sql_exec.h"

#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace zev::course {

using namespace texts;

int TF_KurHazirlama::dayColumn(int n) const
{
    QAbstractItemModel* m = Tree_Ilac->model();
    if (!m || n < 1 || n > kDayCellCount)
        return -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == kDayColumnCaption)
            return c + n - 1 < m->columnCount() ? c + n - 1 : -1;
    return -1;
}

void TF_KurHazirlama::openFavoritePanel()
{
    const bool favoriteGroup = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                               && qHasta_Tedavi.field(QStringLiteral("Tani_Id")).asInteger() == kFavoriteGroup;
    grpFavori->setDeleteOffered(favoriteGroup);
    grpFavori->show();
    memKaynak->hide();
}

void TF_KurHazirlama::closeFavoritePanel()
{
    grpFavori->hide();
    memKaynak->show();
    if (FavoriteColumnMark > 0)
        for (int n = FavoriteColumnMark; n <= 7; ++n)
            if (const int c = dayColumn(n); c >= 0)
                Tree_Ilac->setColumnHidden(c, true);
}

void TF_KurHazirlama::runCancelFavorite()
{
    if (m_ctx.dialogs().ask(kWarning, kFavoriteCancelQuestion, Dialogs::Preselect::No))
        closeFavoritePanel();
}

void TF_KurHazirlama::runShowDayColumn()
{
    FavoriteColumnMark = 0;
    for (int n = 1; n <= kDayCellCount; ++n) {
        const int c = dayColumn(n);
        if (c >= 0 && Tree_Ilac->isColumnHidden(c)) {
            Tree_Ilac->setColumnHidden(c, false);
            FavoriteColumnMark = n;
            return;
        }
    }
}

void TF_KurHazirlama::runHideDayColumn()
{
    for (int n = kDayCellCount; n >= 1; --n) {
        const int c = dayColumn(n);
        if (c < 0 || Tree_Ilac->isColumnHidden(c))
            continue;
        FavoriteColumnMark = n;
        DrugRows rows = drugRows();
        for (DrugTableRow& r : rows)
            r.days[size_t(n - 1)].clear();
        setDrugRows(std::move(rows));
        Tree_Ilac->setColumnHidden(c, true);
        return;
    }
}

void TF_KurHazirlama::runSaveFavorite()
{
    Dialogs& d = m_ctx.dialogs();
    const bool hasCourse = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty();
    FavoriteProtocol fav;
    for (const DrugTableRow& r : drugRows()) {
        // A row left empty by the picker names no drug and is no part of a protocol.
        const QString name = drugNameOf(r.drugId);
        if (name.isEmpty())
            continue;
        fav.drugs.push_back({name, r.dose, r.unit, r.unit2, r.administration, r.emesis, r.days});
    }
    if (fav.drugs.empty()) {
        d.inform(kWarning, kFavoriteNoDrugs);
        return;
    }
    if (!d.ask(kWarning, kFavoriteSaveQuestion))
        return;

    QString premedication = cxPREMEDIKASYON->toPlainText();
    if (!premedication.isEmpty()
        && !d.ask(kWarning, premedication + QStringLiteral("\r\n") + kFavoritePremedicationQuestion)) {
        premedication.clear();
        cxPREMEDIKASYON->clear();
        if (isEditingCourse())
            qHasta_Tedavi.setField(QStringLiteral("PREMEDIKASYON"), QVariant());
    }
    // The protocol's note holds at most 255 characters; a longer text is never cut short.
    if (premedication.size() > kFavoriteNoteLength) {
        if (!d.ask(kWarning, kFavoritePremedicationTooLong.arg(premedication.size()).arg(kFavoriteNoteLength)))
            return;
        premedication.clear();
    }

    // A cancelled box stops the save: nothing has been written yet.
    const QVariant protocol = hasCourse ? qHasta_Tedavi.value(QStringLiteral("Kur_Id")) : QVariant();
    const QString protocolName = protocol.isNull() ? QString() : cxKur_Id->currentText();
    QString name;
    while (name.isEmpty()) {
        const std::optional<QString> typed = d.input(kFavoriteNameTitle, kFavoriteNamePrompt, protocolName);
        if (!typed)
            return;
        name = typed->trimmed();
        if (name.size() > 255) {
            d.inform(kWarning, kFavoriteNameTooLong);
            name.clear();
        }
    }

    bool baseFound = false;
    QString baseFixed;
    QString basePattern;
    if (!protocol.isNull()) {
        Dataset& q = m_ctx.qTmp1;
        if (!ExecuteSql(q, QStringLiteral("Select GUN_SAYI_DIGER, GUN_SAYI,T_EMEZIS From t_kur Where PROTOKOL_ID=:P"),
                        SqlValues{{QStringLiteral("P"), protocol}}))
            return;
        // A protocol without its definition row counts as none: it has no level or interval to carry.
        if (!q.isEmpty()) {
            baseFound = true;
            fav.emesis = favoriteEmesisLevel(q.value(QStringLiteral("T_EMEZIS")));
            baseFixed = q.field(QStringLiteral("GUN_SAYI")).asString();
            basePattern = q.field(QStringLiteral("GUN_SAYI_DIGER")).asString();
        }
        q.close();
    }

    // The interval: a fixed number of days, or a pattern with an optional fixed number beside it.
    for (;;) {
        const bool fixed = d.ask(kWarning, baseFound ? kFavoriteFixedQuestion : kFavoriteFixedQuestionNoBase);
        QString timing;
        QString fixedBeside = baseFixed;
        if (fixed) {
            const std::optional<QString> typed = d.input(kFavoriteIntervalTitle, QString(), baseFixed);
            if (!typed)
                return;
            timing = typed->trimmed();
        } else {
            d.inform(kWarning, kFavoritePatternHelp);
            const std::optional<QString> typed = d.input(kFavoriteIntervalTitle, kFavoritePatternPrompt, basePattern);
            if (!typed)
                return;
            timing = typed->trimmed();
            const std::optional<QString> beside = d.input(kFavoriteIntervalTitle, kFavoriteFixedPrompt, baseFixed);
            if (!beside)
                return;
            fixedBeside = beside->trimmed();
        }
        if (timing.isEmpty())
            continue;
        if (timing.startsWith(QLatin1Char('_'))) {
            const IntervalPattern pattern = ParseIntervalPattern(timing);
            if (!pattern.isValid()) {
                d.inform(kWarning, pattern.error);
                continue;
            }
            std::optional<int> beside;
            if (!fixedBeside.isEmpty()) {
                beside = parseFixedInterval(fixedBeside);
                if (!beside) {
                    d.inform(kWarning, kFavoriteBadInterval);
                    continue;
                }
            }
            fav.intervalPattern = timing;
            fav.fixedInterval = beside;
            break;
        }
        const std::optional<int> days = parseFixedInterval(timing);
        if (!days) {
            d.inform(kWarning, kFavoriteBadInterval);
            continue;
        }
        fav.fixedInterval = days;
        break;
    }

    fav.name = name;
    fav.warningNote = memDikkat->toPlainText();
    fav.premedicationNote = premedication;
    for (const ApplicationTableRow& a : applicationRows())
        fav.applications << a.label;

    try {
        SaveFavorite(m_ctx.qTmp1, fav);
    } catch (const DbError& e) {
        m_ctx.qTmp1.close();
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return;
    }
    d.inform(kWarning, kFavoriteSaved);
    closeFavoritePanel();
    // The protocol lists offer the new favourite.
    for (Dataset* list : {&qTani, &qTaniListe})
        if (list->isOpen())
            list->refresh();
    ExecuteSql(qKurDetayList, QStringLiteral("Select * From t_kur_detay"), SqlValues{});
}

void TF_KurHazirlama::runDeleteFavorite()
{
    Dialogs& d = m_ctx.dialogs();
    const QVariant protocol = qHasta_Tedavi.isOpen() && !qHasta_Tedavi.isEmpty()
                                  ? qHasta_Tedavi.value(QStringLiteral("Kur_Id")) : QVariant();
    if (protocol.isNull()) {
        d.inform(kWarning, kChooseProtocolFirst);
        return;
    }
    if (!d.ask(kWarning, cxKur_Id->currentText() + kFavoriteDeleteSuffix))
        return;
    FavoriteDeletion result = FavoriteDeletion::NotAFavorite;
    try {
        result = DeleteFavorite(m_ctx.qTmp1, protocol.toLongLong());
    } catch (const DbError& e) {
        m_ctx.qTmp1.close();
        m_ctx.connection().reportError(QStringLiteral("Hata"), errorBoxText(e.message(), e.statement()));
        return;
    }
    if (result != FavoriteDeletion::Deleted) {
        d.inform(kWarning, result == FavoriteDeletion::InUse ? kFavoriteInUse : kFavoriteNotAFavorite);
        return;
    }
    d.inform(kWarning, kFavoriteDeleted);
    for (Dataset* list : {&qTani, &qTaniListe})
        if (list->isOpen())
            list->refresh();
}

}  // namespace zev::course
