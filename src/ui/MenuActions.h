#pragma once

class QAction;

// The items of one designer window's menu bar, one member per command. The
// menu table (MainMenuBar) makes every one of them, with the object name,
// text and shortcut the user knows. Code reaches an item through its member,
// so a misspelt command does not build. Only QAction pointers belong here:
// the menu table checks at compile time that it makes each member once.
struct MenuActions
{
    // File
    QAction *fileAboutDornvale = nullptr;
    QAction *fileNew = nullptr;
    QAction *fileClose = nullptr;
    QAction *fileOpen = nullptr;
    QAction *fileOpenRecent = nullptr; // the Open Recent submenu's action
    QAction *fileSave = nullptr;
    QAction *fileSaveAs = nullptr;
    QAction *filePageSetup = nullptr;
    QAction *filePrintPreview = nullptr;
    QAction *filePrint = nullptr;
    QAction *filePrintCalibrationSheet = nullptr;
    QAction *fileQuit = nullptr;
    // Edit
    QAction *editUndo = nullptr;
    QAction *editRedo = nullptr;
    QAction *editCut = nullptr;
    QAction *editCopy = nullptr;
    QAction *editPaste = nullptr;
    QAction *editClear = nullptr;
    QAction *editSelectAll = nullptr;
    QAction *editSetBackgroundImage = nullptr;
    QAction *editCardSize = nullptr;
    QAction *editBlankStock = nullptr;
    QAction *editAddTextObject = nullptr;
    QAction *editTextLook = nullptr;
    // Export
    QAction *editCopyImage = nullptr;
    QAction *exportSaveGif = nullptr;
    QAction *exportSaveJpeg = nullptr;
    QAction *exportSavePng = nullptr;
    QAction *exportSavePdf = nullptr;
    // Import
    QAction *importReport = nullptr;
    // Insert
    QAction *insertLogField = nullptr;
    QAction *insertQsoTable = nullptr;
    QAction *insertSatelliteTable = nullptr;
    QAction *insertBox = nullptr;
    QAction *insertLine = nullptr;
    QAction *insertPicture = nullptr;
    QAction *insertQrCode = nullptr;
    // Arrange: the current object's place in the stacking order
    QAction *arrangeBringToFront = nullptr;
    QAction *arrangeBringForward = nullptr;
    QAction *arrangeSendBackward = nullptr;
    QAction *arrangeSendToBack = nullptr;
    QAction *arrangeRotateLeft = nullptr; // a quarter turn of the current text
    QAction *arrangeRotateRight = nullptr;
    // Log
    QAction *logOpen = nullptr;
    QAction *logClose = nullptr;
    QAction *logPrevious = nullptr;
    QAction *logNext = nullptr;
    QAction *logMakeCards = nullptr;
    QAction *logDirectMail = nullptr;
    QAction *logDateFormat = nullptr; // the Date Format submenu's action
    QAction *logSlashedZeros = nullptr;
};
