#include "documentcheck.h"

#include "frmpreview.h"
#include "qtforms/qtforms.h"
#include "skinini/consoleskin.h"
#include "skinini/picturefacts.h"
#include "skinini/skinfiles.h"

#include "document/inparts.h"

#include <QFontMetricsF>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// A text's size as the preview lays it out: its widest line, and a line's
// spacing for each line. Thousands of texts show a handful of texts, each
// measured once.
class TextMeasure {
public:
    TextMeasure()
        : m_metrics(frmPreview::textFont()),
          m_lineHeight(QFontMetrics(frmPreview::textFont()).lineSpacing())
    {
    }

    // The last text is looked at first: texts of one kind come one after the other.
    TextExtent operator()(std::string_view shown)
    {
        if (m_last && m_last->first == shown)
            return m_last->second;
        auto found = m_extents.find(shown);
        if (found == m_extents.end()) {
            const QStringList lines = FromUtf8(shown).split(QLatin1Char('\n'));
            TextExtent extent{0, double(m_lineHeight) * double(lines.size())};
            for (const QString& line : lines)
                extent.width = std::max(extent.width, m_metrics.horizontalAdvance(line));
            found = m_extents.emplace(shown, extent).first;
        }
        m_last = &*found;
        return found->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };

    const QFontMetricsF m_metrics;
    const int m_lineHeight;
    std::unordered_map<std::string, TextExtent, Hash, std::equal_to<>> m_extents;
    const std::pair<const std::string, TextExtent>* m_last = nullptr;
};

SkinPicture Picture(const std::string& title, const std::string& file)
{
    return {title, ReadPictureFacts(PathFromUtf8(file))};
}

// What the check needs of a document, taken from it at once.
struct CheckInput {
    std::string skinIni;
    std::vector<ItemLine> itemLines;
    ProjectSettings settings;
};

CheckInput InputOf(const SkinDocument& document)
{
    CheckInput input;
    input.skinIni = BuildSkinIni(document, &input.itemLines);
    input.settings = document.settings();
    return input;
}

// Gives take the check of input as soon as it is made: the skin's text and its reading,
// each as large as the document, are let go of after, while whoever waits for the check
// goes on.
template <typename Take> void Check(CheckInput input, Take&& take)
{
    DocumentCheck check;
    check.itemLines = std::move(input.itemLines);
    const ConsoleSkin skin = ReadAsConsole(input.skinIni);
    const ProjectSettings& s = input.settings;
    const SkinFiles files{s.SkinName, Picture(s.BackTitle, s.BackFile),
                          Picture(s.LaunchTitle, s.LaunchFile)};
    TextMeasure measure;
    check.findings = CheckSkin(skin, files, std::ref(measure));
    take(std::move(check));
}

// What gives a check to the promise's future, which has it from then on.
auto Into(QPromise<DocumentCheck>& promise)
{
    return [&promise](DocumentCheck check) { promise.addResult(std::move(check)); };
}

// Check on another thread: its future has the check as soon as it is made, while the
// thread still frees what made it.
QFuture<DocumentCheck> CheckMeanwhile(CheckInput input)
{
    return QtConcurrent::run([](QPromise<DocumentCheck>& promise,
                                CheckInput input) { Check(std::move(input), Into(promise)); },
                             std::move(input));
}

// A copy of items, made in parts side by side: copying a large skin's strings one
// after the other holds up the open as long as laying out its canvas.
std::vector<SkinItem> CopyOf(const std::vector<SkinItem>& items)
{
    constexpr std::size_t kItemsPerPart = 4096;
    std::vector<SkinItem> copy(items.size());
    RunInParts((items.size() + kItemsPerPart - 1) / kItemsPerPart, [&](std::size_t part) {
        const std::size_t begin = part * kItemsPerPart;
        const std::size_t end = std::min(items.size(), begin + kItemsPerPart);
        std::copy(items.begin() + std::ptrdiff_t(begin), items.begin() + std::ptrdiff_t(end),
                  copy.begin() + std::ptrdiff_t(begin));
    });
    return copy;
}

} // namespace

ItemId DocumentCheck::itemOnLine(int line) const
{
    const auto found =
        std::lower_bound(itemLines.begin(), itemLines.end(), line,
                         [](const ItemLine& at, int wanted) { return at.line < wanted; });
    return found != itemLines.end() && found->line == line ? found->item : ItemId();
}

DocumentCheck CheckDocument(const SkinDocument& document)
{
    DocumentCheck made;
    Check(InputOf(document), [&made](DocumentCheck check) { made = std::move(check); });
    return made;
}

const DocumentCheck& MadeCheck(const QFuture<DocumentCheck>& future)
{
    // The first result, waited for alone: the future may still be letting go of what made it.
    return *future.begin();
}

QFuture<DocumentCheck> CheckDocumentMeanwhile(const SkinDocument& document)
{
    return CheckMeanwhile(InputOf(document));
}

QFuture<DocumentCheck> CheckReplacedMeanwhile(const ProjectSettings& settings,
                                              const std::vector<SkinItem>& items)
{
    // Started before the items are copied: a thread of the pool takes a while to come
    // round, and meanwhile this one copies them.
    std::promise<std::vector<SkinItem>> copied;
    QFuture<DocumentCheck> check = QtConcurrent::run(
        [items = copied.get_future()](QPromise<DocumentCheck>& promise,
                                      ProjectSettings settings) mutable {
            // Let go of after the check is given, as Check lets go of its own.
            SkinDocument document;
            document.replace(std::move(settings), items.get());
            Check(InputOf(document), Into(promise));
        },
        settings);
    copied.set_value(CopyOf(items));
    return check;
}
