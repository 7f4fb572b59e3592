#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

// The dialogs, the picture decoding and the clipboard the windows lean on.
// The program uses QtPlatform; tests script the answers.
class Platform {
public:
    enum class MessageStyle { Plain, Exclamation };

    struct PickedFile {
        QString path;      // full path, native separators
        QString fileName;  // without its folder
    };

    virtual ~Platform() = default;

    // A message box titled "Tavel" with one OK button.
    virtual void ShowMessage(QWidget* owner, const QString& text,
                             MessageStyle style = MessageStyle::Plain) = 0;
    // A one-line input box titled "Tavel", empty at first; nothing on cancel.
    virtual std::optional<QString> AskText(QWidget* owner, const QString& prompt) = 0;
    // A colour chooser starting at initial; a colour number 0x00BBGGRR, nothing on cancel.
    virtual std::optional<std::int32_t> PickColor(QWidget* owner, std::int32_t initial) = 0;
    // An open-file chooser for JPEG pictures starting in startFolder (when
    // not empty); both texts empty on cancel.
    virtual PickedFile PickJpegFile(QWidget* owner, const QString& startFolder) = 0;
    // An open-file chooser titled "Open Skin" for skin.ini files, starting in
    // startFolder (when not empty); the full path, empty on cancel.
    virtual QString PickSkinIni(QWidget* owner, const QString& startFolder) = 0;
    // A question titled "Tavel" with Yes and No, No the default; true for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& question) = 0;
    // A folder chooser starting in startFolder (when not empty); the folder's
    // full path without a trailing separator, nothing on cancel.
    virtual std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                                   const QString& startFolder) = 0;
    // See MakeSubfolder.
    virtual bool CreateSubfolder(const QString& folder, const QString& name) = 0;
    // See DecodePicture.
    virtual std::optional<QImage> LoadPicture(const QString& path, const QSize& size) = 0;
    // The clipboard's plain text; empty when it holds none.
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
};

// Where a picture chooser starts: beside the picture it replaces, else in the working folder.
QString PictureStartFolder(const QString& picture, const QString& workDir);

// Makes a folder of that name inside folder, a full path; a folder already
// there counts as made. Whether it is there now.
bool MakeSubfolder(const QString& folder, const QString& name);

// Decodes the picture at path for a view of size device pixels, decoding a
// larger picture straight at that size. An empty path gives an empty image;
// a file that is not a decodable picture, or one too large to decode within
// the memory budget, gives nothing.
std::optional<QImage> DecodePicture(const QString& path, const QSize& size);
