/*
 * Stands in for the dialogs: a question logs what it was asked, then takes the oldest answer from
 * its own queue, so a test queues answers in the order the code will ask. With no answer left, the
 * question is noted in unexpected and an empty or false result goes back, so the caller runs on
 * instead of waiting for a user. The file and folder choosers share startFolders, whose entries
 * stand in call order across all three. CreateSubfolder and LoadPicture log the call and then pass
 * it on to MakeSubfolder and DecodePicture.
 */
#include "scriptedplatform.h"

void ScriptedPlatform::ShowMessage(QWidget*, const QString& text, MessageStyle style)
{
    messages.append({text, style});
}

std::optional<QString> ScriptedPlatform::AskText(QWidget*, const QString& prompt)
{
    prompts.append(prompt);
    if (textAnswers.isEmpty()) {
        unexpected.append(QStringLiteral("AskText: ") + prompt);
        // Looks to the caller like an answer queued by cancelText; only unexpected tells the two
        // apart.
        return std::nullopt;
    }
    return textAnswers.dequeue();
}

std::optional<std::int32_t> ScriptedPlatform::PickColor(QWidget*, std::int32_t initial)
{
    initialColours.append(initial);
    if (colourAnswers.isEmpty()) {
        unexpected.append(QStringLiteral("PickColor"));
        return std::nullopt;
    }
    return colourAnswers.dequeue();
}

Platform::PickedFile ScriptedPlatform::PickJpegFile(QWidget*, const QString& startFolder)
{
    startFolders.append(startFolder);
    if (fileAnswers.isEmpty()) {
        unexpected.append(QStringLiteral("PickJpegFile"));
        return {};
    }
    return fileAnswers.dequeue();
}

QString ScriptedPlatform::PickSkinIni(QWidget*, const QString& startFolder)
{
    startFolders.append(startFolder);
    if (skinIniAnswers.isEmpty()) {
        unexpected.append(QStringLiteral("PickSkinIni"));
        return {};
    }
    return skinIniAnswers.dequeue();
}

bool ScriptedPlatform::AskYesNo(QWidget*, const QString& question)
{
    questions.append(question);
    if (yesNoAnswers.isEmpty()) {
        unexpected.append(QStringLiteral("AskYesNo: ") + question);
        return false;
    }
    return yesNoAnswers.dequeue();
}

std::optional<QString> ScriptedPlatform::BrowseForFolder(QWidget*, const QString& title,
                                                         const QString& startFolder)
{
    startFolders.append(startFolder);
    if (folderAnswers.isEmpty()) {
        unexpected.append(QStringLiteral("BrowseForFolder: ") + title);
        return std::nullopt;
    }
    return folderAnswers.dequeue();
}

bool ScriptedPlatform::CreateSubfolder(const QString& folder, const QString& name)
{
    // Recorded before the attempt, so the entry stands whatever MakeSubfolder returns.
    subfolders.append({folder, name});
    return MakeSubfolder(folder, name);
}

std::optional<QImage> ScriptedPlatform::LoadPicture(const QString& path, const QSize& size)
{
    loadedPictures.append(path);
    return DecodePicture(path, size);
}

QStringList ScriptedPlatform::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts.append(message.text);
    return texts;
}

QStringList ScriptedPlatform::messageHeads() const
{
    QStringList heads;
    // "Saved.\n\nNo clock" gives "Saved."; a text without an empty line comes back whole.
    for (const Message& message : messages)
        heads.append(message.text.section(QStringLiteral("\n\n"), 0, 0));
    return heads;
}
