#pragma once

#include "document/excerpt.h"
#include "skinini/saving.h"
#include "skinini/skinfiles.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// Every text the program says to the user, in one place.
namespace Messages {

inline const QString NoBackground = QStringLiteral("You must choose a background picture.");
inline const QString IniSaved = QStringLiteral("INI Saved!");
inline const QString ProjectSaved = QStringLiteral("Project Saved!");
inline const QString SaveTextFailed = QStringLiteral(
    "Error saving the file. Check your Working Directory in Tools>Project Properties.");
inline const QString SaveProjectFailed = QStringLiteral("Error saving the file.");

inline const QString NoSkinName = QStringLiteral("You must choose a skin name.");
inline const QString NoWorkDir = QStringLiteral("You must choose a working directory.");
inline const QString PropertiesHint = QStringLiteral(
    "You can access the Project Properties at any time by choosing Tools>Project Properties.");
inline const QString FolderTitle = QStringLiteral("Select your Working Folder.");
inline const QString NewFolderName = QStringLiteral("New Folder");

inline const QString DrivePrompt =
    QStringLiteral("Which drive would you like displayed? (C,E,F,X,Y,Z)");
inline const QString InvalidDrive = QStringLiteral("Invalid Drive Letter");
inline const QString TransparencyPrompt = QStringLiteral("Input transparency level. (0.0 to 1.0)");
inline const QString InvalidTransparency =
    QStringLiteral("Invalid Transparency level. Must be between 0.0 and 1.0.");
inline const QString XPrompt = QStringLiteral("Enter X Position. (0 to 640)");
inline const QString InvalidX = QStringLiteral("Invalid X Position. Must be between 0 and 640.");
inline const QString YPrompt = QStringLiteral("Enter Y Position. (0 to 480)");
inline const QString InvalidY = QStringLiteral("Invalid Y Position. Must be between 0 and 480.");

inline const QString UnsavedChanges =
    QStringLiteral("The skin has changes that are not saved. Open another skin and lose them?");

// A path or a name as a message quotes it: no longer than a reader takes in.
inline QString Quoted(const QString& text)
{
    return QString::fromStdString(Excerpt(text.toStdString()));
}

// A skin.ini that was not opened, and why.
inline QString CannotOpen(const QString& path, const QString& reason)
{
    return QStringLiteral("The skin \"%1\" cannot be opened. %2").arg(Quoted(path), reason);
}

// What the skin check found, told after opening or saving a skin; empty when it found nothing.
inline QString CheckFound(std::size_t findings)
{
    if (findings == 0)
        return {};
    if (findings == 1)
        return QStringLiteral("The skin check found 1 way in which the console will not show "
                              "this skin as you made it: Tools>Check Skin lists it.");
    return QStringLiteral("The skin check found %1 ways in which the console will not show this "
                          "skin as you made it: Tools>Check Skin lists them.")
        .arg(findings);
}

// A message and what the skin check found after it, as one.
inline QString WithCheckFound(const QString& message, std::size_t findings)
{
    return findings ? message + QStringLiteral("\n\n") + CheckFound(findings) : message;
}

// What opening a skin.ini noticed, one line each with its line number, and what the
// skin check found; empty when there is neither.
inline QString OpenNotes(const QString& path, const QStringList& lines, std::size_t findings)
{
    if (lines.isEmpty() && !findings)
        return {};
    const QString opened = QStringLiteral("Opened \"%1\".").arg(Quoted(path));
    if (lines.isEmpty())
        return opened + QLatin1Char(' ') + CheckFound(findings);
    return WithCheckFound(opened + QStringLiteral(" Note:\n\n") + lines.join(QLatin1Char('\n')),
                          findings);
}

// A picture file that cannot be shown.
inline QString PictureNotLoadable(const QString& path)
{
    return QStringLiteral("The picture \"%1\" cannot be loaded. Choose a JPEG picture that "
                          "exists and can be read.")
        .arg(Quoted(path));
}

// A character as a message names it: itself, or its code point where it would not show.
inline QString ShownCharacter(const std::string& utf8)
{
    const QString character = QString::fromStdString(utf8);
    const char32_t cp = character.isEmpty() ? 0 : character.toUcs4().constFirst();
    return QChar::isPrint(cp)
               ? character
               : QStringLiteral("U+%1").arg(uint(cp), 4, 16, QLatin1Char('0')).toUpper();
}

// Skin text with characters skin.ini's code page cannot hold: each line that
// holds them, by its number, and whether to save with "?" in their place.
inline QString TextNotEncodable(const std::vector<UnencodableLine>& lines, std::size_t lineCount)
{
    QStringList text(QStringLiteral("The skin text contains characters that skin.ini cannot hold "
                                    "(it is written in the Windows-1252 code page):"));
    text << QString();
    for (const UnencodableLine& line : lines) {
        QStringList characters;
        for (const std::string& character : line.characters)
            characters << ShownCharacter(character);
        if (line.moreCharacters)
            characters << QStringLiteral("\u2026");
        text << QStringLiteral("Line %1 (%2): %3")
                    .arg(QString::number(line.number), characters.join(QLatin1Char(' ')),
                         QString::fromStdString(line.excerpt));
    }
    const std::size_t more = lineCount - std::min(lineCount, lines.size());
    if (more == 1)
        text << QStringLiteral("and 1 more line");
    else if (more > 1)
        text << QStringLiteral("and %1 more lines").arg(more);
    text << QString()
         << QStringLiteral("Save anyway, writing each of these characters as a question mark "
                           "(\"?\")?");
    return text.join(QLatin1Char('\n'));
}

// A value with a line break, which would split its line of skin.ini.
inline QString ValueWithLineBreak(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("The skin text would be split by a line break in \"%1\". Nothing was "
                          "saved.")
        .arg(value);
}

// A skin name that cannot name the skin's folder, and why.
inline QString SkinNameNotFolder(const QString& name)
{
    const std::string problem = FolderNameProblem(name.toStdString());
    return QStringLiteral("The skin name \"%1\" cannot be used as a folder name: it %2. Choose "
                          "another name in Tools>Project Properties. Nothing was saved.")
        .arg(name, QString::fromStdString(problem));
}

// A picture whose name cannot name its copy in the skin folder, and why
// (FileInFolderProblem's text).
inline QString PictureNameNotFile(const QString& name, const QString& problem)
{
    return QStringLiteral("Error saving the file. The picture name \"%1\" cannot be used as a "
                          "file name in the skin folder: it %2. Choose the picture again in "
                          "Tools>Project Properties. Nothing was saved.")
        .arg(QString::fromStdString(Excerpt(name.toStdString())), problem);
}

// Told in the status bar, for this long.
inline constexpr int kStatusMilliseconds = 5000;
inline const QString NothingSelected = QStringLiteral("Select a text first.");
inline const QString NothingToPaste =
    QStringLiteral("The clipboard holds no Text lines, so nothing was pasted.");

// An arrangement asked of fewer texts than it lines up; told in the status bar.
inline QString TooFewToArrange(int fewest)
{
    return QStringLiteral("Select at least %1 texts for this.").arg(fewest);
}

// Clipboard text with a line that does not read as a Text line, and what that line is.
inline QString PasteRefused(int line, const QString& what)
{
    return QStringLiteral("Nothing was pasted: line %1 of the clipboard %2.").arg(line).arg(what);
}

// Copies that were not made, every index of their kind being taken.
inline QString CopiesLeftOut(std::size_t count)
{
    return (count == 1 ? QStringLiteral("1 copy was")
                       : QStringLiteral("%1 copies were").arg(count)) +
           QStringLiteral(" not made: every place for a text of its kind is taken.");
}

} // namespace Messages
