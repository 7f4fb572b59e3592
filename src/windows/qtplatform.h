#pragma once

#include "platform.h"

// The platform services as Qt's standard dialogs.
class QtPlatform final : public Platform {
public:
    void ShowMessage(QWidget* owner, const QString& text, MessageStyle style) override;
    std::optional<QString> AskText(QWidget* owner, const QString& prompt) override;
    std::optional<std::int32_t> PickColor(QWidget* owner) override;
    PickedFile PickJpegFile(QWidget* owner) override;
    std::optional<QString> BrowseForFolder(QWidget* owner, const QString& title) override;
    std::optional<QImage> LoadPicture(const QString& path, const QSize& size) override;
};
