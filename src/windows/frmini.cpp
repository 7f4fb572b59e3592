#include "frmini.h"

#include "artwork.h"
#include "qtforms/qtforms.h"
#include "readonlytextview.h"
#include "sidebyside.h"

#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Turns each line end of the size characters at chars, CR LF or a lone CR or LF,
// into one LF, the line break the box shows; in place, since the text may run to
// megabytes. Gives how many characters are kept.
qsizetype UseLfLineEnds(QChar* chars, qsizetype size)
{
    const QStringView text(chars, size);
    qsizetype kept = 0;
    for (qsizetype at = 0; at < size;) {
        qsizetype cr = text.indexOf(u'\r', at);
        if (cr < 0)
            cr = size;
        std::copy(chars + at, chars + cr, chars + kept);
        kept += cr - at;
        if (cr == size)
            break;
        chars[kept++] = u'\n';
        at = cr + (cr + 1 < size && chars[cr + 1] == u'\n' ? 2 : 1);
    }
    return kept;
}

// Below this many bytes a piece is not worth a thread of its own.
constexpr std::size_t kLeastPiece = 1024 * 1024;

// A piece of the skin text that ends just after a LF, or at the text's end: no
// line end and no character is split between two pieces.
struct Piece {
    std::string_view text;
    qsizetype at = 0;   // of its first byte in the skin text
    qsizetype size = 0; // of what it shows
};

bool StartsWithByteOrderMark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF");
}

std::vector<Piece> Pieces(std::string_view text)
{
    const auto count = std::clamp<std::size_t>(
        text.size() / kLeastPiece, 1, std::size_t(std::max(1, QThread::idealThreadCount())));
    const std::size_t step = text.size() / count + 1;
    std::vector<Piece> pieces;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = from + step;
        // The conversion drops a byte order mark at the start of what it is given.
        do
            end = end < text.size() ? text.find('\n', end) : std::string_view::npos;
        while (end != std::string_view::npos && StartsWithByteOrderMark(text.substr(++end)));
        if (end == std::string_view::npos)
            end = text.size();
        pieces.push_back({text.substr(from, end - from), qsizetype(from), 0});
        from = end;
    }
    return pieces;
}

// The skin text as the box shows it, converted as QString::fromUtf8 converts it.
// Megabytes of it are converted in pieces side by side on the machine's threads,
// each into the room its bytes take, since no piece shows more characters than it
// has bytes; then each is moved down to follow the one before. The threads make no
// room of their own: what they would leave in their heaps stays there.
QString Shown(std::string_view text)
{
    QString shown(qsizetype(text.size()), Qt::Uninitialized);
    QChar* const chars = shown.data();
    std::vector<Piece> pieces = Pieces(text);
    RunSideBySide(pieces.size(), [&pieces, chars](std::size_t part) {
        Piece& piece = pieces[part];
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QChar* const start = chars + piece.at;
        QChar* const end =
            decoder.appendToBuffer(start, QByteArrayView(piece.text.data(), piece.text.size()));
        piece.size = UseLfLineEnds(start, end - start);
    });
    qsizetype size = 0;
    for (const Piece& piece : pieces) {
        if (piece.at != size)
            std::memmove(chars + size, chars + piece.at, std::size_t(piece.size) * sizeof(QChar));
        size += piece.size;
    }
    shown.truncate(size);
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
