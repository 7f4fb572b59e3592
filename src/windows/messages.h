#pragma once

#include <QString>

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

// A picture file that cannot be shown.
inline QString PictureNotLoadable(const QString& path)
{
    return QStringLiteral("The picture \"%1\" cannot be loaded. Choose a JPEG picture that "
                          "exists and can be read.")
        .arg(path);
}

// Skin text with a character skin.ini's code page cannot hold.
inline QString TextNotEncodable(const QString& character)
{
    return QStringLiteral("The skin text contains \"%1\", which skin.ini cannot hold (it is "
                          "written in the Windows-1252 code page). Nothing was saved.")
        .arg(character);
}

// A value with a line break, which would split its line of skin.ini.
inline QString ValueWithLineBreak(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("The skin text would be split by a line break in \"%1\". Nothing was "
                          "saved.")
        .arg(value);
}

// A skin name that cannot name the skin's folder.
inline QString SkinNameNotFolder(const QString& name)
{
    return QStringLiteral("The skin name \"%1\" cannot be used as a folder name. Choose a name "
                          "without \\ / : * ? \" < > | in Tools>Project Properties. Nothing was "
                          "saved.")
        .arg(name);
}

} // namespace Messages
