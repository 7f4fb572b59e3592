/*
 * Declares the implementation of Platform that talks to the user through Qt. It holds no state of
 * its own, so one object can serve every window, and the owner passed to a dialog call decides
 * which window that dialog belongs to. As the class is final, other behaviour needs another
 * implementation of Platform.
 */
#pragma once

#include "platform.h"

// The picture chooser's one filter; it matches in any letter case.
QString JpegFilter();

// The platform services as Qt's standard dialogs.
class QtPlatform final : public Platform {
public:
    void ShowMessage(QWidget* owner, const QString& text, MessageStyle style) override;
    std::optional<QString> AskText(QWidget* owner, const QString& prompt) override;
    std::optional<std::int32_t> PickColor(QWidget* owner, std::int32_t initial) override;
    PickedFile PickJpegFile(QWidget* owner, const QString& startFolder) override;
    QString PickSkinIni(QWidget* owner, const QString& startFolder) override;
    bool AskYesNo(QWidget* owner, const QString& question) override;
    std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title,
                                           const QString& startFolder) override;
    bool CreateSubfolder(const QString& folder, const QString& name) override;
    std::optional<QImage> LoadPicture(const QString& path, const QSize& size) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;
};
