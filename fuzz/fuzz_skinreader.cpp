// The skin.ini reader over arbitrary bytes, read as they are and once more
// with control bytes standing for the file's words (a skin header among them),
// so that most inputs reach the rules for its lines.
// Whatever reads must save and read again to the same skin, every field alike:
// in UTF-8 behind a byte order mark, and in the code page when the text fits it.

#include "fuzzcheck.h"
#include "skinwords.h"

#include "document/captions.h"
#include "document/skindocument.h"
#include "document/stacking.h"
#include "skinini/codepage.h"
#include "skinini/skinini.h"
#include "skinini/skinreader.h"

#include <iterator>
#include <string>

namespace {

// The document a skin file describes.
SkinDocument ToDocument(const SkinFile& file)
{
    SkinDocument document;
    document.replace(file.settings, file.items);
    return document;
}

void CheckSameSettings(const ProjectSettings& a, const ProjectSettings& b)
{
    FUZZ_CHECK(a.SkinName == b.SkinName && a.Author == b.Author && a.WorkDir == b.WorkDir);
    FUZZ_CHECK(a.BackFile == b.BackFile && a.BackTitle == b.BackTitle);
    FUZZ_CHECK(a.LaunchFile == b.LaunchFile && a.LaunchTitle == b.LaunchTitle);
    FUZZ_CHECK(a.LogoType == b.LogoType && a.DefColor == b.DefColor && a.DefTrans == b.DefTrans &&
               a.DefAlign == b.DefAlign);
    FUZZ_CHECK(a.BarColor1 == b.BarColor1 && a.BarColor2 == b.BarColor2 &&
               a.BarTrans == b.BarTrans && a.MenuColor1 == b.MenuColor1 &&
               a.MenuColor2 == b.MenuColor2);
    FUZZ_CHECK(a.IniText == b.IniText && a.KeptLines == b.KeptLines);
}

void CheckSameFile(const SkinFile& a, const SkinFile& b)
{
    CheckSameSettings(a.settings, b.settings);
    FUZZ_CHECK(a.items.size() == b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const SkinItem& x = a.items[i];
        const SkinItem& y = b.items[i];
        FUZZ_CHECK(x.Kind == y.Kind && x.Index == y.Index && x.Caption == y.Caption);
        FUZZ_CHECK(x.Left == y.Left && x.Top == y.Top && x.Width == y.Width);
        FUZZ_CHECK(x.ForeColor == y.ForeColor && x.Tag == y.Tag && x.Alignment == y.Alignment);
    }
}

void CheckReadsAgain(const SkinFile& file, std::string_view bytes)
{
    const SkinIniReading again = ReadSkinIni(bytes);
    FUZZ_CHECK(again.ok());
    CheckSameFile(file, again.file);
}

void Check(std::string_view bytes)
{
    const SkinIniReading reading = ReadSkinIni(bytes);
    if (!reading.ok()) {
        FUZZ_CHECK(reading.refusal.ends_with('.'));
        return;
    }
    const SkinFile& file = reading.file;
    for (const KeptLine& line : file.settings.KeptLines)
        FUZZ_CHECK(line.text.find_first_of("\r\n") == std::string::npos &&
                   line.text.find_first_not_of(" \t") != std::string::npos);
    for (const SkinIniNote& note : reading.notes)
        FUZZ_CHECK(note.line >= 1 && !note.text.empty());
    for (std::size_t i = 0; i < file.items.size(); ++i) {
        const SkinItem& item = file.items[i];
        FUZZ_CHECK(item.Width == (item.Kind ? item.Kind->width : 0));
        FUZZ_CHECK(item.Kind == KindOfText(item.Caption, item.Alignment));
        // Kind order, then the free texts, each with the indexes 1, 2, 3.
        const SkinItem* before = i > 0 ? &file.items[i - 1] : nullptr;
        if (before && before->Kind == item.Kind)
            FUZZ_CHECK(item.Index == before->Index + 1);
        else
            FUZZ_CHECK(item.Index == 1 &&
                       (!before || WriteGroup(before->Kind) < WriteGroup(item.Kind)));
    }

    const SkinDocument document = ToDocument(file);
    FUZZ_CHECK(ValueBreakingLines(document).empty());
    const std::string text = BuildSkinIni(document) + "\r\n";
    CheckReadsAgain(file, "\xEF\xBB\xBF" + text);
    const EncodedText encoded = ToWindows1252(text);
    if (encoded.ok())
        CheckReadsAgain(file, encoded.bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes = fuzzcheck::Text(data, size);
    Check(bytes);
    Check(skinwords::WithWords(bytes));
    return 0;
}
