#include "frmini.h"

#include "artwork.h"
#include "qtforms/qtforms.h"
#include "readonlytextview.h"
#include "sidebyside.h"

#include <QThread>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Turns each line end, CR LF or a lone CR or LF, into one LF, the line break the
// box shows; in place, since the text may run to megabytes.
void UseLfLineEnds(QString& text)
{
    QChar* const chars = text.data();
    qsizetype kept = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype cr = text.indexOf(u'\r', at);
        if (cr < 0)
            cr = text.size();
        std::copy(chars + at, chars + cr, chars + kept);
        kept += cr - at;
        if (cr == text.size())
            break;
        chars[kept++] = u'\n';
        at = cr + (cr + 1 < text.size() && chars[cr + 1] == u'\n' ? 2 : 1);
    }
    text.truncate(kept);
}

// Below this many bytes a piece is not worth a thread of its own.
constexpr std::size_t kLeastPiece = 1024 * 1024;

// A piece of the skin text that ends just after a LF, or at the text's end, so
// that no line end and no character is split between two pieces.
struct Piece {
    std::string_view text;
    QString shown;
    qsizetype at = 0; // where it goes in the whole shown text
};

std::vector<Piece> Pieces(std::string_view text)
{
    const auto count = std::clamp<std::size_t>(
        text.size() / kLeastPiece, 1, std::size_t(std::max(1, QThread::idealThreadCount())));
    const std::size_t step = text.size() / count + 1;
    std::vector<Piece> pieces;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t lf =
            from + step < text.size() ? text.find('\n', from + step) : std::string_view::npos;
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        pieces.push_back({text.substr(from, end - from), QString(), 0});
        from = end;
    }
    return pieces;
}

// The skin text as the box shows it: megabytes of it are converted in pieces side
// by side on the machine's threads, then joined.
QString Shown(std::string_view text)
{
    std::vector<Piece> pieces = Pieces(text);
    RunSideBySide(pieces.size(), [&pieces](std::size_t part) {
        Piece& piece = pieces[part];
        piece.shown = FromUtf8(piece.text);
        UseLfLineEnds(piece.shown);
    });
    if (pieces.size() <= 1)
        return pieces.empty() ? QString() : std::move(pieces.front().shown);
    qsizetype size = 0;
    for (Piece& piece : pieces)
        piece.at = std::exchange(size, size + piece.shown.size());
    QString shown(size, Qt::Uninitialized);
    QChar* const chars = shown.data();
    RunSideBySide(pieces.size(), [&pieces, chars](std::size_t part) {
        Piece& piece = pieces[part];
        std::copy(piece.shown.cbegin(), piece.shown.cend(), chars + piece.at);
        piece.shown = QString();
    });
    return shown;
}

} // namespace

frmINI::frmINI(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmINI"));
    setWindowTitle(QStringLiteral("Preview INI"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 6765, 4590).size());

    // Its lines wrap, since it has no scroll bars.
    txtINI = new ReadOnlyTextView(this);
    txtINI->setObjectName(QStringLiteral("txtINI"));
    txtINI->setAccessibleName(QStringLiteral("Skin text"));
    txtINI->setGeometry(TwipsRect(120, 120, 6495, 4335));
    QFont font = ConsoleFont();
    // Shaped only where its script needs it: Latin text then lays out in half the time.
    font.setStyleStrategy(QFont::PreferNoShaping);
    txtINI->setFont(font);
}

void frmINI::setIniText(std::string_view text)
{
    txtINI->setPlainText(Shown(text));
}
