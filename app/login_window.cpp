#include "login_window.h"

#include "activity_log.h"
#include "app_context.h"
#include "connection.h"
#include "connection_string.h"
#include "database_guard.h"
#include "db_error.h"
#include "server_address.h"
#include "dialogs.h"
#include "splash_window.h"
#include "sql_exec.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace zev {

const QString TF_Login::kCaption = QStringLiteral("Kullanıcı Girişi");
const QString TF_Login::kLocal = QStringLiteral("LOCAL");
const QString TF_Login::kOther = QStringLiteral("DİĞER");
const QString TF_Login::kConnectFailed = QStringLiteral("Bağlantı Başarız Tekrar Deneyiniz");
const QString TF_Login::kWrongLogin = QStringLiteral("Kullanıcı Adı/Şifre Yanlış");

namespace {

const QString kWarning = QStringLiteral("Uyarı");
const QString kInfo = QStringLiteral("Bilgi");
const QString kCloseQuestion = QStringLiteral("Uygulama Kapatılacaktır. Onaylıyor Musunuz?");
const QString kShareTitle = QStringLiteral("Paylaşım Adresi");
const QString kHintPrefix = QStringLiteral("Hatırlatma Sorunuz : ");
const QString kServerFailed = QStringLiteral("Sunucuya bağlanılamadı: ");
const QString kPasswordNotStored = QStringLiteral(
    "Adrese yazılan şifre kaydedilmez; yalnızca bu oturumda sunucuya bağlanırken kullanılır.\n"
    "Sonraki girişler için sunucunun şifresi veritabanı şifresi ayarına yazılmalıdır.");
const QString kShareTip = QStringLiteral(
    "Paylaşım adresi: başka bir bilgisayardaki veritabanı dosyasının tam yolu "
    "(örneğin \\\\SUNUCU\\ZEV\\zev_vt.mde)\n"
    "ya da bir veritabanı sunucusu: postgresql://sunucu/veritabanı veya sunucu:port/veritabanı "
    "(örneğin 10.0.0.5:5432/zev; kullanıcı adı önüne yazılır: zev@10.0.0.5:5432/zev).\n"
    "Sunucunun şifresi adrese yazılmaz; veritabanı şifresi ayarlardan alınır.");

constexpr int kPictureWidth = 132;  // the emblem's strip on the left of the background

bool isEnter(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TF_Login::TF_Login(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ctx(context)
{
    setObjectName(QStringLiteral("TF_Login"));
    setWindowTitle(kCaption);
    setModal(true);

    lblLogin_Name = new QLabel(QStringLiteral("Kullanıcı Adı"), this);
    lblLogin_Name->setObjectName(QStringLiteral("lblLogin_Name"));
    txtLogin_Name = new QLineEdit(this);
    txtLogin_Name->setObjectName(QStringLiteral("txtLogin_Name"));
    txtLogin_Name->setAlignment(Qt::AlignCenter);

    lblLogin_Pass = new QLabel(QStringLiteral("Şifre"), this);
    lblLogin_Pass->setObjectName(QStringLiteral("lblLogin_Pass"));
    txtLogin_Pass = new QLineEdit(this);
    txtLogin_Pass->setObjectName(QStringLiteral("txtLogin_Pass"));
    txtLogin_Pass->setEchoMode(QLineEdit::Password);

    lblbaglanti = new QLabel(QStringLiteral("Bağlantı"), this);
    lblbaglanti->setObjectName(QStringLiteral("lblbaglanti"));
    cmbbaglanti = new QComboBox(this);
    cmbbaglanti->setObjectName(QStringLiteral("cmbbaglanti"));
    cmbbaglanti->addItems({kLocal, kOther});

    btnbaglanti = makeButton(QStringLiteral("btnbaglanti"), QStringLiteral("+"), this);
    btnhatirlat = makeButton(QStringLiteral("btnhatirlat"), QStringLiteral(" ?"), this);
    btnhatirlat->setToolTip(QStringLiteral("Hatırlatma Metni"));
    btnbaglanti->setToolTip(kShareTip);
    btnonay = makeButton(QStringLiteral("btnonay"), QStringLiteral("Giriş"), this);
    btnkapat = makeButton(QStringLiteral("btnkapat"), QStringLiteral("Kapat"), this);
    // Reached by the mouse only, not by Tab.
    btnhatirlat->setFocusPolicy(Qt::ClickFocus);
    btnkapat->setFocusPolicy(Qt::ClickFocus);
    for (QPushButton* b : {btnbaglanti, btnhatirlat})
        b->setFixedWidth(30);
    for (QPushButton* b : {btnonay, btnkapat})
        b->setMinimumWidth(90);
    btnonay->setDefault(true);

    for (QLabel* l : {lblLogin_Name, lblLogin_Pass, lblbaglanti}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    lblLogin_Name->setBuddy(txtLogin_Name);
    lblLogin_Pass->setBuddy(txtLogin_Pass);
    lblbaglanti->setBuddy(cmbbaglanti);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kPictureWidth + 14, 18, 18, 14);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(lblLogin_Name, 0, 0);
    grid->addWidget(txtLogin_Name, 0, 1);
    grid->addWidget(lblLogin_Pass, 1, 0);
    grid->addWidget(txtLogin_Pass, 1, 1);
    grid->addWidget(btnhatirlat, 1, 2);
    grid->addWidget(lblbaglanti, 2, 0);
    grid->addWidget(cmbbaglanti, 2, 1);
    grid->addWidget(btnbaglanti, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnonay);
    buttons->addWidget(btnkapat);
    grid->setRowMinimumHeight(3, 6);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    setFixedSize(QSize(440, grid->sizeHint().height()));

    setTabOrder(txtLogin_Name, txtLogin_Pass);
    setTabOrder(txtLogin_Pass, cmbbaglanti);
    setTabOrder(cmbbaglanti, btnbaglanti);
    setTabOrder(btnbaglanti, btnonay);

    txtLogin_Name->installEventFilter(this);
    txtLogin_Pass->installEventFilter(this);
    cmbbaglanti->installEventFilter(this);

    connect(btnonay, &QPushButton::clicked, this, &TF_Login::btnonayClick);
    connect(btnkapat, &QPushButton::clicked, this, &TF_Login::btnkapatClick);
    connect(btnbaglanti, &QPushButton::clicked, this, &TF_Login::btnbaglantiClick);
    connect(btnhatirlat, &QPushButton::clicked, this, &TF_Login::btnhatirlatClick);
    connect(cmbbaglanti, &QComboBox::currentIndexChanged, this, &TF_Login::cmbbaglantiChange);

    // Creation.
    cmbbaglanti->setCurrentIndex(0);
    m_shareAddress.clear();
    readStoredSettings();
    startEarlyCheck();
}

TF_Login::~TF_Login()
{
    // A check still running is waited for (its thread reads the file).
    if (m_early.result.valid())
        m_early.result.wait();
    // A window freed without having been closed still stores what it has.
    if (!m_closed)
        storeSettings();
}

void TF_Login::readStoredSettings()
{
    SettingsStore& settings = m_ctx.settings();
    // One protected block: a value that cannot be used (K_LOGIN not a number) empties the name
    // and leaves the values after it unread.
    txtLogin_Name->setText(settings.loginName());
    m_passwordHint = settings.passwordHint();
    const QString choice = settings.loginChoice();
    if (!choice.isEmpty()) {
        bool ok = false;
        const int position = choice.trimmed().toInt(&ok);
        if (!ok) {
            txtLogin_Name->clear();
            txtLogin_Name->setFocus();
            return;
        }
        // -1, or a position that is not in the list, selects nothing.
        cmbbaglanti->setCurrentIndex(position >= 0 && position < cmbbaglanti->count() ? position : -1);
    }
    m_shareAddress = settings.shareAddress();
    if (txtLogin_Name->text().isEmpty())
        txtLogin_Name->setFocus();
    else
        txtLogin_Pass->setFocus();
}

void TF_Login::storeSettings()
{
    m_closed = true;
    SettingsStore& settings = m_ctx.settings();
    if (!txtLogin_Name->text().isEmpty())
        settings.setLoginName(txtLogin_Name->text());
    // The typed password is not stored: only the password window writes K_PASS. Nor is a
    // server's password written into the address.
    settings.setLoginChoice(QString::number(cmbbaglanti->currentIndex()));
    settings.setShareAddress(addressWithoutPassword(m_shareAddress));
}

void TF_Login::done(int result)
{
    if (!m_closed)
        storeSettings();
    QDialog::done(result);
}

void TF_Login::cmbbaglantiChange()
{
    if (cmbbaglanti->currentText() == kLocal)
        m_shareAddress.clear();
}

void TF_Login::btnbaglantiClick()
{
    const std::optional<QString> answer = m_ctx.dialogs().input(kShareTitle, kShareTitle, m_shareAddress);
    if (answer)
        m_shareAddress = *answer;
    SettingsStore& settings = m_ctx.settings();
    settings.setLoginChoice(QString::number(cmbbaglanti->currentIndex()));
    settings.setShareAddress(addressWithoutPassword(m_shareAddress));
    if (answer && addressWithoutPassword(*answer) != *answer)
        m_ctx.dialogs().inform(kInfo, kPasswordNotStored);
}

void TF_Login::btnhatirlatClick()
{
    m_ctx.dialogs().inform(kInfo, kHintPrefix + m_passwordHint);
}

void TF_Login::btnkapatClick()
{
    if (m_ctx.dialogs().ask(kWarning, kCloseQuestion, Dialogs::Preselect::No))
        reject();
}

ConnectionString TF_Login::connectionString() const
{
    const QString password = m_ctx.settings().databasePassword();
    const int position = cmbbaglanti->currentIndex();
    if (m_shareAddress.isEmpty() && position == 0)
        return ConnectionString::forFile(m_ctx.databaseFile(), password);
    if (position == 1) {
        const QString server = ConnectionString::serverUri(m_shareAddress);
        if (server.isEmpty())
            return ConnectionString::forFile(m_shareAddress, password);
        // A password written into the address is this session's server password (it would be
        // overridden by the setting otherwise); the address goes on without it.
        const QString typed = passwordInAddress(server);
        return ConnectionString::forServer(addressWithoutPassword(server), typed.isEmpty() ? password : typed);
    }
    // A share address while "LOCAL" is selected, or no selection.
    return {};
}

void TF_Login::startEarlyCheck()
{
    const ConnectionString cs = connectionString();
    const QString path = cs.isEmpty() ? QString() : cs.dataSource();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return;  // refused, or not a file: checked when "Giriş" is pressed
    m_early.path = path;
    m_early.day = m_ctx.now().date();
    m_early.size = info.size();
    m_early.modified = info.lastModified();
    m_early.result = std::async(std::launch::async, [path, day = m_early.day] { return checkDatabaseFile(path, day); });
}

std::optional<DatabaseCheck> TF_Login::takeEarlyCheck(const QString& path)
{
    // Another file's check is not waited for here (the window waits for it when it closes).
    if (!m_early.result.valid() || path != m_early.path)
        return std::nullopt;
    DatabaseCheck check = m_early.result.get();
    const QFileInfo info(path);
    // Anything written to the file since its check began is checked again.
    if (m_early.day != m_ctx.now().date() || info.size() != m_early.size
        || info.lastModified() != m_early.modified || !check.usable)
        return std::nullopt;
    return check;
}

bool TF_Login::connectDatabase(QString& problem)
{
    Connection& connection = m_ctx.connection();
    try {
        connection.close();
        const ConnectionString cs = connectionString();
        m_ctx.setConnectionString(cs);
        // The server login's password; a file needs none.
        connection.setPassword(cs.isServer() ? cs.databasePassword() : QString());
        if (cs.isServer())
            return connectServer(cs, problem);
        const QString path = cs.isEmpty() ? QString() : cs.dataSource();
        // A damaged or foreign file is never opened for writing; a sound one is backed up first.
        if (path.isEmpty() || path != m_checkedFile) {
            const std::optional<DatabaseCheck> early = takeEarlyCheck(path);
            const DatabaseCheck check = early ? *early : checkDatabaseFile(path, m_ctx.now().date());
            if (!check.usable) {
                problem = check.problem;
                return false;
            }
            m_checkedFile = path;
            if (!check.backupWarning.isEmpty())
                m_ctx.dialogs().inform(kWarning, check.backupWarning);
        }
        try {
            connection.open();
        } catch (...) {
            problem = databaseOpenFailure(path);
            return false;
        }
        return true;
    } catch (...) {
        problem = databaseOpenFailure(m_ctx.connectionString().dataSource());
        return false;
    }
}

bool TF_Login::connectServer(const ConnectionString& cs, QString& problem)
{
    try {
        m_ctx.connection().open();
        return true;
    } catch (const DbError& e) {
        // The engine's own words help whoever looks after the server; a password is never among them.
        QString why = e.message();
        why.replace(cs.dataSource(), ConnectionString::shownAddress(cs.dataSource()));
        if (!cs.databasePassword().isEmpty())
            why.replace(cs.databasePassword(), QStringLiteral("***"));
        problem = kServerFailed + ConnectionString::shownAddress(cs.dataSource()) + u'\n' + why;
    } catch (...) {
        problem = kServerFailed + ConnectionString::shownAddress(cs.dataSource());
    }
    return false;
}

void TF_Login::refuse()
{
    txtLogin_Name->setFocus();
    m_ctx.dialogs().inform(kWarning, kWrongLogin);
}

void TF_Login::btnonayClick()
{
    CurrentUser& user = m_ctx.currentUser();
    const QString name = txtLogin_Name->text();
    user.setUserName(name);

    QString problem;
    if (!connectDatabase(problem)) {
        m_shareAddress.clear();
        m_ctx.dialogs().inform(kWarning, kConnectFailed + QLatin1Char('\n') + problem);
        return;
    }

    const QString typed = txtLogin_Pass->text();
    if (!m_ctx.settings().passwordMatches(typed)) {
        refuse();
        return;
    }
    // It matched the stored one: it is the default exactly when the default is in force.
    m_defaultPasswordTyped = typed == SettingsStore::defaultPassword();
    // The default password: the main window checks the name when it is shown.
    if (*m_defaultPasswordTyped) {
        accept();
        return;
    }

    Dataset& q = m_ctx.qTmp;
    if (!ExecuteSql(q, kDoctorOfUser, {{QStringLiteral("KULLANICI"), name}}))
        return;  // the "Hata" box has been shown; the window stays open
    const qint64 id = q.field(QStringLiteral("ID")).asInteger();
    if (id <= 0) {
        refuse();
        return;
    }
    user.setLogNo(QString::number(id));
    WriteLogRow(m_ctx, kLogLogin);
    accept();
}

bool TF_Login::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtLogin_Name && isEnter(*key)) {
            txtLogin_Pass->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == txtLogin_Pass && isEnter(*key)) {
            btnonayClick();
            return true;
        }
        if (watched == cmbbaglanti) {
            if (key->key() == Qt::Key_Delete) {
                cmbbaglanti->setCurrentIndex(-1);
                return true;
            }
            if (isEnter(*key))
                return true;  // not the dialog's default button
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Login::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the window: ending the program goes through "Kapat".
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Login::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(232, 240, 250));
    sky.setColorAt(1, QColor(199, 216, 238));
    p.fillRect(rect(), sky);
    QLinearGradient strip(0, 0, kPictureWidth, 0);
    strip.setColorAt(0, QColor(34, 72, 128));
    strip.setColorAt(1, QColor(64, 110, 172));
    p.fillRect(QRect(0, 0, kPictureWidth, height()), strip);
    SplashWindow::paintEmblem(p, QPointF(kPictureWidth / 2.0, height() / 2.0 - 8), 44);
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.1);
    p.setFont(f);
    p.drawText(QRect(0, height() - 34, kPictureWidth, 24), Qt::AlignCenter, QStringLiteral("ZEV v1.0"));
}

void TF_Login::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the desktop, whatever the parent.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

}  // namespace zev
