#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

// The About window: the program's icon, name and version, a short notice and
// the maker's web address, which opens in the browser when clicked. There is
// at most one at a time; it is not modal and is deleted when closed.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    // The open About window, or a new one when there is none. A new one is
    // not shown yet; the caller shows it and brings it to the front.
    static AboutWindow *instance();
    // The open About window, or nullptr.
    static AboutWindow *existing();

    // The icon picture "Icon64.png", loaded on first use and kept for the run,
    // so every About window shows the same picture. Null when the resource is
    // missing; the icon area then stays empty.
    static const QPixmap &iconPicture();

    QLabel *StaticText1() const { return m_staticText1; }
    QLabel *StaticVersion() const { return m_staticVersion; }
    QLabel *StaticText2() const { return m_staticText2; }
    QWidget *Canvas1() const { return m_canvas1; }

    static constexpr int kWidth = 435;
    static constexpr int kHeight = 235;

private:
    explicit AboutWindow(QWidget *parent = nullptr);
    // Sets the version label to "Dornvale " + the short version + four spaces.
    void showVersion();
    // Opens the maker's web address, the one the label shows.
    void openMakersPage();

    QLabel *m_staticText1 = nullptr;
    QLabel *m_staticVersion = nullptr;
    QLabel *m_staticText2 = nullptr;
    QWidget *m_canvas1 = nullptr;

    static QPointer<AboutWindow> s_instance;
};
