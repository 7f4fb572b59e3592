// The drive letter answer of a Space item, over arbitrary bytes. Answers come
// from the text boxes as UTF-8, so the rules are checked on well-formed UTF-8;
// any other bytes must only be read without harm.

#include "fuzzcheck.h"

#include "document/itemanswers.h"

namespace {

// Control characters: C0, DEL and C1.
bool IsControl(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// The upper case the dashboard's code page knows: ASCII and Latin-1 letters.
char32_t UpperCase(char32_t cp)
{
    if (cp >= U'a' && cp <= U'z')
        return cp - 0x20;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
        return cp - 0x20;
    if (cp == 0xFF)
        return 0x178;
    return cp;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view answer = fuzzcheck::Text(data, size);
    const DriveAnswer result = ReadDriveAnswer(answer);
    const auto codePoints = fuzzcheck::DecodeUtf8(answer);
    if (!codePoints)
        return 0;

    using Kind = DriveAnswer::Kind;
    FUZZ_CHECK((result.kind == Kind::Empty) == answer.empty());
    const bool refused = codePoints->size() > 1 ||
                         (codePoints->size() == 1 && (((*codePoints)[0] >= U'0' && (*codePoints)[0] <= U'9') ||
                                                      IsControl((*codePoints)[0])));
    FUZZ_CHECK((result.kind == Kind::Invalid) == refused);
    if (result.kind != Kind::Letter) {
        FUZZ_CHECK(result.letter.empty());
        return 0;
    }

    const auto letter = fuzzcheck::DecodeUtf8(result.letter);
    FUZZ_CHECK(letter && letter->size() == 1);
    const char32_t cp = (*letter)[0];
    FUZZ_CHECK(!(cp >= U'0' && cp <= U'9'));
    FUZZ_CHECK(!(cp >= U'a' && cp <= U'z'));
    FUZZ_CHECK(!IsControl(cp));
    FUZZ_CHECK(cp == UpperCase((*codePoints)[0]));
    FUZZ_CHECK(SpaceCaption(result.letter) == "<Space" + result.letter + ">");
    return 0;
}
