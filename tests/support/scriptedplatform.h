#pragma once

#include "windows/platform.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <variant>

// Answers the dialogs from queues the test fills, and records every message.
// A dialog asked with no answer queued fails the test's expectations by
// recording itself in unexpected.
class ScriptedPlatform final : public Platform {
public:
    struct Message {
        QString text;
        MessageStyle style;
    };
    struct Cancel {};

    QList<Message> messages;
    QStringList prompts;        // every AskText prompt, in order
    QStringList unexpected;     // dialogs asked for without a queued answer
    QStringList loadedPictures; // every LoadPicture path
    QStringList startFolders;   // where each file and folder chooser started
    QList<std::int32_t> initialColours; // where each colour chooser started
    QList<std::pair<QString, QString>> subfolders; // every folder and name CreateSubfolder made

    QQueue<std::optional<QString>> textAnswers;       // nullopt: cancel
    QQueue<std::optional<std::int32_t>> colourAnswers;
    QQueue<PickedFile> fileAnswers;
    QQueue<std::optional<QString>> folderAnswers;
    QQueue<QString> skinIniAnswers;  // empty: cancel
    QQueue<bool> yesNoAnswers;
    QStringList questions;            // every AskYesNo question, in order
    QString clipboard;                // the clipboard's plain text

    void answerText(const QString& text) { textAnswers.enqueue(text); }
    void cancelText() { textAnswers.enqueue(std::nullopt); }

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
    QString ClipboardText() override { return clipboard; }
    void SetClipboardText(const QString& text) override { clipboard = text; }

    QStringList messageTexts() const;
    // Each message up to its first empty line: what a save said before what the skin
    // check found.
    QStringList messageHeads() const;
};
