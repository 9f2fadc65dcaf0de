#include "hospital_window.h"

#include "app_context.h"
#include "dialogs_prompter.h"
#include "binding_set.h"
#include "dialogs.h"
#include "doctor_hospital_frame.h"
#include "editor_behaviours.h"
#include "prompter.h"
#include "record_edit_controller.h"
#include "sql_exec.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zev {

const QString TF_TanimHastane::kCaption = QStringLiteral("Hastane Tanım Bilgileri");
const QString TF_TanimHastane::kLogoFilter = QStringLiteral("Resim (*.jpg *.jpeg *.png)");
const QString TF_TanimHastane::kLogoUnreadable = QStringLiteral("Logo dosyası okunamadı: ");
const QString TF_TanimHastane::kLogoNotCopied = QStringLiteral("Logo dosyası Resimler klasörüne kopyalanamadı: ");
const QString TF_TanimHastane::kLogoPathTooLong =
    QStringLiteral("Logo dosyasının yolu en fazla 155 karakter olabilir. Dosyayı daha kısa bir yola taşıyınız: ");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kEditQuestion = QStringLiteral("Bilgiler Düzenlesin Mi?");
const QString kSaveQuestion = QStringLiteral("Yapılan Değişiklikler Kayıt Edilsin Mi?");

const reference::CommandDef kEditDef{"actEdit", "Bilgileri Düzenle", "Ctrl+D", "Değiştir"};
const reference::CommandDef kSaveDef{"actSave", "Kaydet", "Ctrl+S", ""};
const reference::CommandDef kCancelDef{"actcancel", "Vazgeç", "Ctrl+I", ""};
const reference::CommandDef kExitDef{"actExit", "&Kapat", "Ctrl+F4", "Kapat"};

constexpr int kLogoPathLength = 155;

// One test of the ranges: its label and the columns of its lower and upper value.
struct RangeTest {
    const char* label;
    const char* lower;
    const char* upper;
};
using RangeColumn = std::vector<RangeTest>;
struct RangeGroup {
    const char* name;
    const char* caption;
    std::vector<RangeColumn> columns;  // laid out side by side
};

const std::vector<RangeGroup>& rangeGroups()
{
    static const std::vector<RangeGroup> groups{
        {"grpBiyokimya", "BiyoKimya Tetkikleri",
         {{{"BUN", "BUN", "BUN_UST"},
           {"KREATİNİN", "KREATININ", "KREATININ_UST"},
           {"SODYUM", "SODYUM", "SODYUM_UST"},
           {"POTASYUM", "POTASYUM", "POTASYUM_UST"},
           {"CRP", "CRP", "CRP_UST"}},
          {{"ALT", "ALT", "ALT_UST"},
           {"AST", "AST", "AST_UST"},
           {"ALP", "ALP", "ALP_UST"},
           {"GGT", "GGT", "GGT_UST"},
           {"LDH", "LDH", "LDH_UST"}},
          {{"TOTAL BİLİRÜBİN", "TOTALBILIRUBIN", "TOTALBILIRUBIN_UST"},
           {"KALSİYUM", "KALSIYUM", "KALSIYUM_UST"},
           {"FOSFOR", "FOSFOR", "FOSFOR_UST"},
           {"MAGNEZYUM", "MAGNEZYUM", "MAGNEZYUM_UST"},
           {"GLUKOZ", "GLUKOZ", "GLUKOZ_UST"},
           {"DEVİTAMİNİ", "DEVIT", "DEVIT_UST"}}}},
        {"grpTumor", "Tümör Belirteçleri",
         {{{"AFP", "AFP", "AFP_UST"}, {"CEA", "CEA", "CEA_UST"}},
          {{"CA15-3", "CA15_3", "CA15_3_UST"}, {"CA 19-9", "CA19_9", "CA19_9_UST"}},
          {{"CA125", "CA125", "CA125_UST"}, {"bHCG", "bHCG", "bHCG_UST"}}}},
        {"grpHematoloji", "Hematoloji Tetkikleri",
         {{{"BEYAZ KÜRE", "BEYAZKURE", "BEYAZKURE_UST"},
           {"NÖTROFİL", "NOTROFIL", "NOTROFIL_UST"},
           {"LENFOSİT", "LENFOSIT", "LENFOSIT_UST"}},
          {{"HEMOGLOBİN", "HB", "HB_UST"}, {"HEMATOKRİT", "HCT", "HCT_UST"}},
          {{"SEDİMENTASYON", "SEDIM", "SEDIM_UST"}, {"TROMBOSİT", "PLT", "PLT_UST"}}}},
        {"grpDiger", "Diğer", {{{"BOY", "BOY_ALT", "BOY_UST"}, {"KİLO", "KILO_ALT", "KILO_UST"}}}},
    };
    return groups;
}

// The file-name part of a stored logo path, which may have been written with "\".
QString fileNamePart(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QImage readPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace

TF_TanimHastane::TF_TanimHastane(AppContext& context, QWidget* parent)
    : QWidget(parent), qHastane(context.connection(), QStringLiteral("qHastane")), m_ctx(context)
{
    setObjectName(QStringLiteral("TF_TanimHastane"));
    setWindowTitle(kCaption);
    reference::frameAsChildWindow(this);

    m_prompter = promptThrough(m_ctx.dialogs());

    createCommands();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbGenel);
    scrHastane = new QScrollArea(this);
    scrHastane->setObjectName(QStringLiteral("scrHastane"));
    scrHastane->setWidgetResizable(true);
    scrHastane->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrHastane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(scrHastane, 1);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pnlHastane"));
    auto* column = new QVBoxLayout(content);
    createInstitutionGroup(content);
    createLaboratoryGroup(content);
    column->addWidget(grpHastane);
    column->addWidget(grpLab);
    column->addStretch(1);
    scrHastane->setWidget(content);
    // Entry order (set once the fields have their place: moving them resets it): the institution,
    // then the ranges column by column.
    QWidget* previous = cxKURUM_ADI;
    for (QWidget* next : QList<QWidget*>{cxKURUM_LOGO, cxKURUM_ADRES, cxKURUM_TELEFON}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    for (const QString& column : std::as_const(m_rangeColumns)) {
        QWidget::setTabOrder(previous, m_rangeEditors.value(column));
        previous = m_rangeEditors.value(column);
    }
    // The field getting the focus (Enter moves on through all the ranges) is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scrHastane, [area = scrHastane](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now, 10, 10);
    });

    bindFields();
    ExecuteSql(qHastane, QStringLiteral("SELECT * FROM t_hastane_tanim"), SqlMode::Open);
    if (qHastane.isOpen() && !qHastane.field(QStringLiteral("KURUM_LOGO")).asString().isEmpty())
        showLogo(m_ctx.hospitalLogo);

    // The idle disconnect stays off while the window is open (the main window switches it on again).
    m_ctx.setIdleTimerEnabled(false);
}

TF_TanimHastane::~TF_TanimHastane()
{
    qHastane.close();
}

void TF_TanimHastane::createCommands()
{
    actEdit = reference::addCommand(this, kEditDef);
    actSave = reference::addCommand(this, kSaveDef);
    actcancel = reference::addCommand(this, kCancelDef);
    actExit = reference::addCommand(this, kExitDef);
    connect(actEdit, &QAction::triggered, this, &TF_TanimHastane::actEditExecute);
    connect(actSave, &QAction::triggered, this, &TF_TanimHastane::actSaveExecute);
    connect(actcancel, &QAction::triggered, this, &TF_TanimHastane::actcancelExecute);
    connect(actExit, &QAction::triggered, this, &TF_TanimHastane::actExitExecute);
    tbGenel = reference::addGeneralToolBar(this, {actEdit, actSave, actcancel, actExit});
}

void TF_TanimHastane::createInstitutionGroup(QWidget* parent)
{
    grpHastane = new QGroupBox(QStringLiteral("Hastane Bilgileri"), parent);
    grpHastane->setObjectName(QStringLiteral("grpHastane"));

    cxKURUM_ADI = new QLineEdit(grpHastane);
    cxKURUM_ADI->setObjectName(QStringLiteral("cxKURUM_ADI"));
    cxKURUM_LOGO = new QLineEdit(grpHastane);
    cxKURUM_LOGO->setObjectName(QStringLiteral("cxKURUM_LOGO"));
    btnKURUM_LOGO = new QToolButton(grpHastane);
    btnKURUM_LOGO->setObjectName(QStringLiteral("btnKURUM_LOGO"));
    btnKURUM_LOGO->setText(QStringLiteral("..."));
    btnKURUM_LOGO->setFocusPolicy(Qt::NoFocus);
    connect(btnKURUM_LOGO, &QToolButton::clicked, this, &TF_TanimHastane::cxKURUM_LOGOButtonClick);
    cxKURUM_ADRES = new QPlainTextEdit(grpHastane);
    cxKURUM_ADRES->setObjectName(QStringLiteral("cxKURUM_ADRES"));
    cxKURUM_ADRES->setTabChangesFocus(true);
    cxKURUM_ADRES->setFixedHeight(64);
    cxKURUM_TELEFON = new QLineEdit(grpHastane);
    cxKURUM_TELEFON->setObjectName(QStringLiteral("cxKURUM_TELEFON"));
    cxKURUM_TELEFON->setMaximumWidth(220);
    Image1 = new QLabel(grpHastane);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(180, 120);
    Image1->setScaledContents(true);
    Image1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    auto* logoRow = new QHBoxLayout;
    logoRow->setSpacing(2);
    logoRow->addWidget(cxKURUM_LOGO, 1);
    logoRow->addWidget(btnKURUM_LOGO);

    auto* grid = new QGridLayout(grpHastane);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    auto addLabel = [this, grid](const char* name, const QString& text, int row, int column) {
        auto* l = new QLabel(text, grpHastane);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, row, column, Qt::AlignLeft | Qt::AlignTop);
    };
    addLabel("lblKurumAdi", QStringLiteral("Kurum Adi"), 0, 0);
    grid->addWidget(cxKURUM_ADI, 0, 1);
    addLabel("lblKurumLogo", QStringLiteral("Kurum Logo"), 1, 0);
    grid->addLayout(logoRow, 1, 1);
    addLabel("lblKurumAdres", QStringLiteral("Kurum Adres"), 2, 0);
    grid->addWidget(cxKURUM_ADRES, 2, 1);
    addLabel("lblKurumTelefon", QStringLiteral("Kurum Telefon"), 3, 0);
    grid->addWidget(cxKURUM_TELEFON, 3, 1, Qt::AlignLeft);
    addLabel("lblKurumLogoOnizleme", QStringLiteral("Kurum Logo Önizleme"), 0, 2);
    grid->addWidget(Image1, 1, 2, 3, 1, Qt::AlignLeft | Qt::AlignTop);

}

void TF_TanimHastane::createLaboratoryGroup(QWidget* parent)
{
    grpLab = new QGroupBox(QStringLiteral("Hastane Laboratuar Parametreleri"), parent);
    grpLab->setObjectName(QStringLiteral("grpLab"));
    auto* groups = new QVBoxLayout(grpLab);
    std::vector<QList<QLabel*>> labelsByColumn;  // to line the columns of all groups up
    for (const RangeGroup& g : rangeGroups()) {
        auto* box = new QGroupBox(QString::fromUtf8(g.caption), grpLab);
        box->setObjectName(QString::fromLatin1(g.name));
        auto* columns = new QHBoxLayout(box);
        columns->setSpacing(24);
        for (size_t index = 0; index < g.columns.size(); ++index) {
            const RangeColumn& c = g.columns[index];
            if (labelsByColumn.size() <= index)
                labelsByColumn.resize(index + 1);
            auto* grid = new QGridLayout;
            grid->setHorizontalSpacing(6);
            grid->setVerticalSpacing(4);
            for (const char* heading : {"ALT DEĞER", "ÜST DEĞER"}) {
                auto* h = new QLabel(QString::fromUtf8(heading), box);
                h->setAlignment(Qt::AlignCenter);
                grid->addWidget(h, 0, heading[0] == 'A' ? 1 : 2);
            }
            int row = 1;
            for (const RangeTest& t : c) {
                auto* l = new QLabel(QString::fromUtf8(t.label), box);
                l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(t.lower));
                labelsByColumn[index] << l;
                grid->addWidget(l, row, 0);
                int col = 1;
                for (const char* name : {t.lower, t.upper}) {
                    const QString column = QString::fromLatin1(name);
                    auto* e = new QLineEdit(box);
                    e->setObjectName(QStringLiteral("cx") + column);
                    e->setFixedWidth(80);
                    grid->addWidget(e, row, col++);
                    m_rangeColumns << column;
                    m_rangeEditors.insert(column, e);
                }
                ++row;
            }
            grid->setRowStretch(row, 1);
            columns->addLayout(grid);
        }
        columns->addStretch(1);
        groups->addWidget(box);
    }
    for (const QList<QLabel*>& labels : labelsByColumn) {
        int width = 0;
        for (QLabel* l : labels)
            width = std::max(width, l->sizeHint().width());
        for (QLabel* l : labels)
            l->setMinimumWidth(width);
    }
}

void TF_TanimHastane::bindFields()
{
    m_bindings = new ui::BindingSet(qHastane, this);
    m_bindings->text(cxKURUM_ADI, QStringLiteral("KURUM_ADI"), 255);
    m_bindings->text(cxKURUM_LOGO, QStringLiteral("KURUM_LOGO"), kLogoPathLength);
    m_bindings->memo(cxKURUM_ADRES, QStringLiteral("KURUM_ADRES"));
    m_bindings->text(cxKURUM_TELEFON, QStringLiteral("KURUM_TELEFON"), 50);
    // Digits, "," and "." only.
    cxKURUM_TELEFON->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), cxKURUM_TELEFON));
    for (const QString& column : std::as_const(m_rangeColumns)) {
        // Either decimal mark types the regional one; no sign.
        ui::NumberBinding* b = m_bindings->number(m_rangeEditors.value(column), column);
        b->setRange(0, 1e15);
    }

    m_keys = new ui::EditorBehaviours(this);
    m_keys->attach({cxKURUM_LOGO, cxKURUM_ADRES}, ui::Behaviour::EnterMovesFocus);
    m_keys->attach({cxKURUM_ADI, cxKURUM_TELEFON}, ui::kEntryField);
    for (QLineEdit* e : std::as_const(m_rangeEditors))
        m_keys->attach(e, ui::kEntryField);

    m_ctl = new ui::RecordEditController(qHastane, *m_prompter, m_bindings, this);
    m_ctl->setTitle(kWarning);
    m_ctl->setEditQuestion(kEditQuestion);
    m_ctl->setSaveQuestion(kSaveQuestion);
    m_ctl->setFirstField(cxKURUM_ADI);
    m_ctl->setCommitFocus(cxKURUM_ADI);
    m_ctl->addRequired(QStringLiteral("KURUM_ADI"), QStringLiteral("Kurum Adı Bilgisi Girmelisiniz"));
    m_ctl->addRequired(QStringLiteral("KURUM_ADRES"), QStringLiteral("Kurum Adres Bilgisi Girmelisiniz"));
    m_ctl->addRequired(QStringLiteral("KURUM_TELEFON"), QStringLiteral("Kurum Telefon Bilgisi Girmelisiniz"));
    m_ctl->addRequired(QStringLiteral("KURUM_LOGO"), QStringLiteral("Kurum Logo Bilgisi Girmelisiniz"));
    // The picture is read before anything is written, so that an unreadable file saves nothing.
    m_ctl->addCheck([this] { return logoCanBeRead(); });
    m_ctl->guardClose(this);
    connect(m_ctl, &ui::RecordEditController::saved, this, &TF_TanimHastane::afterSave);
    m_ctl->setUpdateActions([this] { updateActions(); });
}

QSize TF_TanimHastane::sizeHint() const
{
    constexpr int kUsualHeight = 680;
    const QSize content = scrHastane->widget()->sizeHint();
    const int frame = 2 * scrHastane->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    const int width = content.width() + frame + scrHastane->verticalScrollBar()->sizeHint().width() + margins.left()
                      + margins.right();
    const int height = content.height() + frame + tbGenel->sizeHint().height() + layout()->spacing() + margins.top()
                       + margins.bottom();
    return QSize(width, std::min(height, kUsualHeight));
}

void TF_TanimHastane::updateActions()
{
    const bool editing = qHastane.isEditing();
    actEdit->setEnabled(!editing);
    actSave->setEnabled(editing);
    actcancel->setEnabled(editing);
    actExit->setEnabled(!editing);
    // The editors follow the row's state through their bindings; the groups stay enabled so that
    // their captions, the values and the logo preview read clearly outside an edit.
    btnKURUM_LOGO->setEnabled(editing);
}

void TF_TanimHastane::actEditExecute()
{
    if (!actEdit->isEnabled())
        return;
    if (!qHastane.isOpen())
        ExecuteSql(qHastane, QStringLiteral("SELECT * FROM t_hastane_tanim"), SqlMode::Open);
    if (!qHastane.isOpen())
        return;
    if (!qHastane.isEmpty()) {
        m_ctl->startEdit();
        return;
    }
    // No institution yet: the first row.
    if (m_ctx.dialogs().ask(kWarning, kEditQuestion))
        m_ctl->startInsert();
}

void TF_TanimHastane::actSaveExecute()
{
    m_ctl->save();
}

void TF_TanimHastane::actcancelExecute()
{
    m_ctl->cancel();
}

void TF_TanimHastane::actExitExecute()
{
    reference::closeChildWindow(this);
}

void TF_TanimHastane::cxKURUM_LOGOButtonClick()
{
    if (!qHastane.isEditing())
        return;
    const QString current = qHastane.field(QStringLiteral("KURUM_LOGO")).asString();
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = m_ctx.dialogs().openFileName(QStringLiteral("Kurum Logo"), folder, kLogoFilter);
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    if (path.size() > kLogoPathLength) {
        m_ctx.dialogs().inform(kWarning, kLogoPathTooLong + path);
        return;
    }
    qHastane.setField(QStringLiteral("KURUM_LOGO"), path);
    cxKURUM_LOGO->setText(path);
    cxKURUM_LOGO->setToolTip(path);
}

QString TF_TanimHastane::logoTarget(const QString& logoPath) const
{
    return QDir(m_ctx.picturesDir()).filePath(fileNamePart(logoPath));
}

bool TF_TanimHastane::logoCanBeRead()
{
    const QString path = qHastane.field(QStringLiteral("KURUM_LOGO")).asString();
    m_pendingLogo = readPicture(QDir::fromNativeSeparators(path));
    m_pendingSource = QDir::fromNativeSeparators(path);
    if (m_pendingLogo.isNull()) {
        // The chosen file may be gone while its copy beside the program is still there.
        m_pendingLogo = readPicture(logoTarget(path));
        m_pendingSource.clear();
    }
    if (!m_pendingLogo.isNull())
        return true;
    ui::revealAndFocus(cxKURUM_LOGO);
    m_ctx.dialogs().inform(kWarning, kLogoUnreadable + path);
    return false;
}

void TF_TanimHastane::afterSave()
{
    // The logo beside the program, where the main window reads it at the next start.
    const QString target = logoTarget(qHastane.field(QStringLiteral("KURUM_LOGO")).asString());
    bool copied = true;
    if (!m_pendingSource.isEmpty()
        && QFileInfo(m_pendingSource).canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        QDir().mkpath(m_ctx.picturesDir());
        const QString partial = target + QStringLiteral(".kopya");
        QFile::remove(partial);
        copied = QFile::copy(m_pendingSource, partial);
        if (copied) {
            QFile::remove(target);
            copied = QFile::rename(partial, target);
        }
        QFile::remove(partial);
    }
    QImage picture = copied ? readPicture(target) : QImage();
    if (picture.isNull()) {
        picture = m_pendingLogo;  // in effect now; the next start will not find it
        copied = false;
    }
    m_ctx.hospitalLogo = picture;
    showLogo(picture);

    CurrentUser& user = m_ctx.currentUser();
    user.setWeightMax(qHastane.field(QStringLiteral("KILO_UST")).asDouble());
    user.setWeightMin(qHastane.field(QStringLiteral("KILO_ALT")).asDouble());
    user.setHeightMax(qHastane.field(QStringLiteral("BOY_UST")).asDouble());
    user.setHeightMin(qHastane.field(QStringLiteral("BOY_ALT")).asDouble());
    user.setLogoFlag(true);
    // The main window's copy of the row, read by the printouts.
    if (m_ctx.qHastane.isOpen())
        ExecuteSql(m_ctx.qHastane, m_ctx.qHastane.sql(), SqlMode::Open);
    m_pendingLogo = QImage();
    m_pendingSource.clear();

    if (!copied)
        m_ctx.dialogs().inform(kWarning, kLogoNotCopied + QDir::toNativeSeparators(target));
}

void TF_TanimHastane::showLogo(const QImage& picture)
{
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture));
}

}  // namespace zev
