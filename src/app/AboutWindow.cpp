#include "app/AboutWindow.h"

#include "app/UrlOpener.h"
#include "app/Version.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

// The resources live in this static library; the linker keeps them only when
// something refers to them, hence the explicit initialisation.
static void initDornvaleResources()
{
    Q_INIT_RESOURCE(dornvale);
}

namespace {

// A label that reacts to a mouse press: the web address.
class LinkLabel : public QLabel
{
public:
    LinkLabel(QWidget *parent, std::function<void()> pressed)
        : QLabel(parent)
        , m_pressed(std::move(pressed))
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            event->accept();
            m_pressed();
            return;
        }
        QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> m_pressed;
};

// A transparent area that shows the icon picture from its top-left corner.
class IconCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap &icon = AboutWindow::iconPicture();
        if (icon.isNull())
            return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, icon);
    }
};

QLabel *plainLabel(QLabel *label, const char *name, const QRect &geometry)
{
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

} // namespace

QPointer<AboutWindow> AboutWindow::s_instance;

AboutWindow *AboutWindow::instance()
{
    if (!s_instance)
        s_instance = new AboutWindow;
    return s_instance;
}

AboutWindow *AboutWindow::existing()
{
    return s_instance;
}

const QPixmap &AboutWindow::iconPicture()
{
    static const QPixmap icon = [] {
        initDornvaleResources();
        return QPixmap(QStringLiteral(":/Icon64.png"));
    }();
    return icon;
}

AboutWindow::AboutWindow(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                  | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Dornvale"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);

    m_staticText1 = plainLabel(new QLabel(this), "StaticText1", QRect(106, 97, 292, 41));
    m_staticText1->setWordWrap(true);
    m_staticText1->setText(QStringLiteral("A QSL card designer for radio amateurs.\n"
                                          "Free software under the GNU GPL v3 or later."));

    m_staticVersion = plainLabel(new QLabel(this), "StaticVersion", QRect(106, 14, 273, 20));

    m_staticText2 =
        plainLabel(new LinkLabel(this, [this] { openMakersPage(); }), "StaticText2", QRect(106, 159, 226, 20));
    QFont linkFont = m_staticText2->font();
    linkFont.setUnderline(true);
    m_staticText2->setFont(linkFont);
    QPalette linkPalette = m_staticText2->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0x10, 0x3C, 0xB2));
    m_staticText2->setPalette(linkPalette);
    m_staticText2->setCursor(Qt::PointingHandCursor);
    m_staticText2->setText(QString::fromUtf8(Version::MakerUrl));

    m_canvas1 = new IconCanvas(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setGeometry(14, 14, 64, 64);
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_canvas1->setAttribute(Qt::WA_TranslucentBackground);

    // Closes with Esc and with Ctrl+W, like the designer windows.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Ctrl+W"))}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    showVersion();
}

void AboutWindow::showVersion()
{
    m_staticVersion->setText(QStringLiteral("Dornvale ") + QString::fromUtf8(Version::ShortVersion)
                             + QStringLiteral("    "));
}

void AboutWindow::openMakersPage()
{
    UrlOpener::open(QUrl(m_staticText2->text()));
}
