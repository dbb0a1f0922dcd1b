// Pictures in the window: Insert ▸ Picture..., a picture file dropped with
// Ctrl held, and the picture's editor; each an undo step.

#include "UiTestSupport.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>

// Fixture for the picture tests: the window helpers from DesignerWindowTest, plus a temporary
// folder that holds the picture files each test writes.
class PictureEditorTest : public DesignerWindowTest
{
protected:
    // A window with a 140 × 90 mm blank card at 300 dpi (1654 × 1063 pixels).
    DesignerWindow *blankWindow()
    {
        DesignerWindow *window = makeWindow();
        // A default BlankStock gives the card its size without setting a background picture, which
        // the drop test relies on when it checks that hasBackground stays false.
        window->document().setBlankStock(CardSize::fromMillimetres(140, 90), BlankStock());
        return window;
    }

    // Writes a PNG of the given pixel size, filled with a half-transparent red (alpha 120), into
    // the fixture's folder and returns its path. A failed save is reported as a test failure, but
    // the path is returned anyway.
    QString pictureFile(const char *name, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(200, 30, 30, 120));
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Sends a drag-enter and then a drop of the file's URL at canvas point (100, 100), with Ctrl
    // held, straight to the canvas named "Canvas1". The enter comes first so the canvas can accept
    // the drag before the drop arrives.
    static void dropWithCtrl(DesignerWindow *window, const QString &file)
    {
        QWidget *canvas = control<QWidget>(window, "Canvas1");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(canvas, &enter);
        QDropEvent dropped(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(canvas, &dropped);
    }

    // Removed with its contents when the fixture is destroyed, so the files from one test never
    // reach the next.
    QTemporaryDir dir;
};

TEST_F(PictureEditorTest, InsertPictureAddsItInItsSizeFittedToTheCardInOneStep)
{
    DesignerWindow *window = blankWindow();
    QUndoStack *undo = window->document().undoStack();
    struct Case
    {
        const char *file;
        QSize size;
        CardRect rect;
    };
    // On the 1654 × 1063 card, 300 × 200 fits and keeps its own size at (50, 50). 3308 × 1000 is
    // twice the card's width, so it is halved to 1654 × 500, which keeps its ratio.
    const Case cases[] = {
        {"logo.png", QSize(300, 200), CardRect{50, 50, 300, 200}},
        {"wide.png", QSize(3308, 1000), CardRect{50, 50, 1654, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const int steps = undo->count();
        // Queues the path that the Open dialog will answer with for the next insert.
        dialogs.openAnswers.push_back(pictureFile(c.file, c.size));
        window->actions().insertPicture->trigger();
        ASSERT_FALSE(window->design().objects.pictureObjects.isEmpty());
        EXPECT_EQ(window->design().objects.pictureObjects.last().rect, c.rect);
        EXPECT_EQ(undo->count(), steps + 1);
        EXPECT_EQ(undo->undoText(), QStringLiteral("Add Picture"));
    }
    EXPECT_TRUE(control<QWidget>(window, "PictureEditor")->isVisible());
    // A single undo takes away only the second picture, so the first one stays.
    undo->undo();
    EXPECT_EQ(window->design().objects.pictureObjects.size(), 1);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();

    // A file that is no picture is refused with a message, and adds nothing.
    const QString text = dir.filePath("notes.png");
    // The file has a .png name but holds text, so the loader has to judge the content and not the
    // name.
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    dialogs.openAnswers.push_back(text);
    window->actions().insertPicture->trigger();
    EXPECT_EQ(window->design().objects.pictureObjects.size(), 1);
    // Exactly one error message, and the count of pictures is unchanged.
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(PictureEditorTest, APictureDroppedWithCtrlIsAnObjectNotTheBackground)
{
    DesignerWindow *window = blankWindow();
    QUndoStack *undo = window->document().undoStack();
    const int steps = undo->count();
    dropWithCtrl(window, pictureFile("flag.png", QSize(120, 80)));
    ASSERT_EQ(window->design().objects.pictureObjects.size(), 1);
    // The dropped picture keeps its 120 × 80 size and is placed at (50, 50), the same place Insert
    // uses, not at the drop point. Its name comes from the file's base name, without the suffix.
    EXPECT_EQ(window->design().objects.pictureObjects.first().rect, (CardRect{50, 50, 120, 80}));
    EXPECT_EQ(window->design().objects.pictureObjects.first().name, QStringLiteral("flag"));
    EXPECT_FALSE(window->design().hasBackground());
    EXPECT_EQ(undo->count(), steps + 1);
    undo->undo();
    EXPECT_TRUE(window->design().objects.pictureObjects.isEmpty());
}

TEST_F(PictureEditorTest, TheEditorChangesOpacityAspectAndPictureAsUndoSteps)
{
    DesignerWindow *window = blankWindow();
    dialogs.openAnswers.push_back(pictureFile("logo.png", QSize(100, 50)));
    window->actions().insertPicture->trigger();
    // A copy of the picture data is taken before the edits, to compare with after the replace and
    // again after the undos.
    const PictureData first = window->design().objects.pictureObjects.first().picture;
    QUndoStack *undo = window->document().undoStack();
    const int steps = undo->count();

    control<QSpinBox>(window, "PictureOpacity")->setValue(40);
    control<QCheckBox>(window, "PictureKeepAspect")->setChecked(false);
    dialogs.openAnswers.push_back(pictureFile("other.png", QSize(60, 60)));
    control<QPushButton>(window, "PictureReplace")->click();

    const PictureObject &picture = window->design().objects.pictureObjects.first();
    EXPECT_EQ(picture.opacity, 40);
    EXPECT_FALSE(picture.keepAspect);
    EXPECT_NE(picture.picture, first);
    // The opacity, the aspect box and the replace make three edits, and each one is its own step.
    EXPECT_EQ(undo->count(), steps + 3);
    for (int i = 0; i < 3; ++i)
        undo->undo();
    EXPECT_EQ(window->design().objects.pictureObjects.first().opacity, 100);
    EXPECT_TRUE(window->design().objects.pictureObjects.first().keepAspect);
    EXPECT_EQ(window->design().objects.pictureObjects.first().picture, first);
    // The spin box shows 100 again, so the editor follows the undo as well as the object does.
    EXPECT_EQ(control<QSpinBox>(window, "PictureOpacity")->value(), 100);
}
