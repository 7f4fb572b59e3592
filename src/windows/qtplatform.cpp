/*
 * Answers the program's questions with modal Qt dialogs and passes picture, folder and clipboard
 * requests on to shared helpers or to Qt. Each dialog call blocks until the user closes it, and
 * cancelling comes back as an empty optional or an empty path, so callers can tell it from an
 * answer. Paths from the choosers are converted to native separators before they are returned.
 */
#include "qtplatform.h"

#include "qtforms/qtforms.h"
#include "linetextvalidator.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
const QString kTitle = QStringLiteral("Tavel");
}

QString JpegFilter()
{
    return QStringLiteral("JPG Picture File (*.jpg *.jpeg)");
}

void QtPlatform::ShowMessage(QWidget* owner, const QString& text, MessageStyle style)
{
    QMessageBox box(style == MessageStyle::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    kTitle, text, QMessageBox::Ok, owner);
    // Messages can quote file names and skin text; as plain text, a "<b>" in them shows literally
    // instead of being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> QtPlatform::AskText(QWidget* owner, const QString& prompt)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(kTitle);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The line edit belongs to the dialog, so it is looked up once text mode is set. The validator
    // is a child of the line edit and is deleted with it.
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setValidator(new LineTextValidator(box));
    // An accepted but empty box returns an empty string, which is different from the nothing
    // returned on cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<std::int32_t> QtPlatform::PickColor(QWidget* owner, std::int32_t initial)
{
    // Qt reports a cancelled colour dialog as an invalid QColor, so validity has to be tested
    // before converting back to a number.
    const QColor colour = QColorDialog::getColor(ColorFromNumber(initial), owner);
    if (!colour.isValid())
        return std::nullopt;
    return NumberFromColor(colour);
}

namespace {

// An existing file chosen with one filter whose patterns match in any letter
// case; the full path in native form, empty on cancel.
QString ChooseFile(QWidget* owner, const QString& title, const QString& startFolder,
                   const QString& filter)
{
    QFileDialog dialog(owner, title, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Without QDir::CaseSensitive the patterns match BACK.JPG too.
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

Platform::PickedFile QtPlatform::PickJpegFile(QWidget* owner, const QString& startFolder)
{
    const QString path = ChooseFile(owner, QString(), startFolder, JpegFilter());
    if (path.isEmpty())
        return {};
    // QFileInfo takes the name from the path already in native form.
    return {path, QFileInfo(path).fileName()};
}

QString QtPlatform::PickSkinIni(QWidget* owner, const QString& startFolder)
{
    return ChooseFile(owner, QStringLiteral("Open Skin"), startFolder,
                      QStringLiteral("Skin INI (*.ini)"));
}

bool QtPlatform::AskYesNo(QWidget* owner, const QString& question)
{
    QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                    owner);
    // With No as the default, pressing Enter without reading does not agree to anything. Closing
    // the box with Escape also counts as No.
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::BrowseForFolder(QWidget* owner, const QString& title,
                                                   const QString& startFolder)
{
    const QString folder =
        QFileDialog::getExistingDirectory(owner, title, startFolder, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    // cleanPath works on forward slashes and drops a trailing one, so "/a/b/" becomes "/a/b"; the
    // native separators therefore come last. A root folder keeps its slash.
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

bool QtPlatform::CreateSubfolder(const QString& folder, const QString& name)
{
    return MakeSubfolder(folder, name);
}

std::optional<QImage> QtPlatform::LoadPicture(const QString& path, const QSize& size)
{
    return DecodePicture(path, size);
}

QString QtPlatform::ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtPlatform::SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
