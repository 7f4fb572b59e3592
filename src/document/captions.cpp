/*
 * Reads captions the way the console does and answers what it would show, how long that can get
 * and which item kind a caption stands for. ReadParts splits a caption into plain runs and token
 * names; checking, expanding, listing and measuring each pass it a callback and then look at its
 * result, since one unclosed < overrides whatever the callback gathered. Token names are looked up
 * through FindToken, and CheckCaption searches for cutting characters before it reads any tokens.
 */
#include "captions.h"

#include "excerpt.h"

#include <algorithm>
#include <optional>

namespace {

// A character skin.ini's Text line cannot hold inside a caption, with what
// the user is told of it.
struct Cut {
    std::string_view characters;
    std::string_view message;
};

constexpr Cut kCuts[] = {
    {"\"", "The dashboard would cut this caption at the quotation mark: it ends the caption "
           "there."},
    {",", "The dashboard would cut this caption at the comma: it ends the caption there."},
    {"\r\n", "The dashboard would cut this caption at the line break: it ends the line of "
             "skin.ini there."},
};

// Unknown names are quoted in a message only this far.
constexpr std::size_t kLongestQuotedName = 40;

// One run of a caption as the console reads it: plain text, or the name
// between a token's < and >.
struct Part {
    std::string_view text;
    bool token;
    std::size_t at;
};

// Hands each run of the caption to take, in order. Gives where the first <
// without a closing > starts, or npos when every < is closed.
template <typename Take> std::size_t ReadParts(std::string_view caption, Take take)
{
    // "Up <Time> now" gives "Up " at 0, the token Time at 3, where its < stands, and " now" at 9.
    // A < inside an open token belongs to the name, and a > outside one is plain text.
    std::size_t from = 0;
    while (from < caption.size()) {
        const std::size_t open = caption.find('<', from);
        if (open == std::string_view::npos) {
            take(Part{caption.substr(from), false, from});
            break;
        }
        // Runs before the unclosed < have already been handed over by now, so callers must check
        // the return value before using what they collected.
        const std::size_t close = caption.find('>', open + 1);
        if (close == std::string_view::npos)
            return open;
        if (open > from)
            take(Part{caption.substr(from, open - from), false, from});
        take(Part{caption.substr(open + 1, close - open - 1), true, open});
        from = close + 1;
    }
    return std::string_view::npos;
}

std::string Sentence(std::string_view start, std::string_view shown, std::string_view end)
{
    return std::string(start) + std::string(shown) + std::string(end);
}

} // namespace

bool IsDriveToken(std::string_view name)
{
    // The length test turns away a bare "Space"; counting code points lets a drive character of
    // several bytes pass as one.
    constexpr std::string_view space = "Space";
    return name.size() > space.size() && SameInAnyCase(name.substr(0, space.size()), space) &&
           CodePointCount(name.substr(space.size())) == 1;
}

const CaptionToken* FindToken(std::string_view name)
{
    for (const CaptionToken& token : kCaptionTokens)
        if (SameInAnyCase(token.name, name))
            return &token;
    return nullptr;
}

std::string TokenText(const CaptionToken& token)
{
    return "<" + std::string(token.name) + ">";
}

CaptionCheck CheckCaption(std::string_view caption)
{
    // The dashboard cuts at the first such character, whichever it is.
    const Cut* cut = nullptr;
    // Starting at npos makes a character that isn't found lose the comparison below. For A,B"C the
    // comma at 1 wins over the quotation mark at 3, though its row comes later.
    std::size_t cutAt = std::string_view::npos;
    for (const Cut& each : kCuts) {
        // Searches for any one of the row's characters, so a lone \r or \n matches too.
        const std::size_t at = caption.find_first_of(each.characters);
        if (at < cutAt) {
            cut = &each;
            cutAt = at;
        }
    }
    if (cut)
        return {CaptionCheck::Verdict::Refused, std::string(cut->message), cutAt};

    // Keeps the first unknown token only; it is reported after an unclosed <, which spoils the
    // whole caption.
    std::optional<Part> unknown;
    const std::size_t unclosed = ReadParts(caption, [&](const Part& part) {
        if (part.token && !unknown && !FindToken(part.text))
            unknown = part;
    });
    if (unclosed != std::string_view::npos)
        return {CaptionCheck::Verdict::Flagged,
                Sentence("A < has no closing >, so the console shows ", kUnclosedTokenText,
                         " instead of the whole caption."),
                unclosed};
    if (unknown)
        return {CaptionCheck::Verdict::Flagged,
                Sentence("<" + Excerpt(unknown->text, kLongestQuotedName) +
                             "> is not one of the dashboard's tokens, so the console shows ",
                         kUnknownTokenText, " in its place."),
                unknown->at};
    return {};
}

std::string ExpandCaption(std::string_view caption)
{
    std::string shown;
    const std::size_t unclosed = ReadParts(caption, [&](const Part& part) {
        if (!part.token)
            shown += part.text;
        else if (const CaptionToken* token = FindToken(part.text))
            shown += token->sample;
        else
            shown += kUnknownTokenText;
    });
    if (unclosed != std::string_view::npos)
        return std::string(kUnclosedTokenText);
    return shown;
}

std::optional<std::vector<std::string_view>> TokenNames(std::string_view caption)
{
    // The names are views into caption, so they're good only while its characters are.
    std::vector<std::string_view> names;
    const std::size_t unclosed = ReadParts(caption, [&](const Part& part) {
        if (part.token)
            names.push_back(part.text);
    });
    if (unclosed != std::string_view::npos)
        return std::nullopt;
    return names;
}

std::size_t LongestShownLength(std::string_view caption)
{
    // "Free <SpaceE>" comes to 5 + 17 = 22.
    std::size_t length = 0;
    const std::size_t unclosed = ReadParts(caption, [&](const Part& part) {
        if (!part.token)
            length += CodePointCount(part.text);
        else if (const CaptionToken* token = FindToken(part.text))
            length += token->longest;
        else
            length += kUnknownTokenText.size();
    });
    if (unclosed != std::string_view::npos)
        return kUnclosedTokenText.size();
    return length;
}

const ItemKind* KindOfCaption(std::string_view caption)
{
    // The space kind is told apart by address and skipped, as the pattern below matches it for any
    // drive.
    for (const ItemKind& kind : kItemKinds)
        if (&kind != &kSpaceKind && caption == kind.caption)
            return &kind;
    // Any one character, as the drive prompt takes it: which drives the console has is for a check
    // to say.
    constexpr std::string_view open = "<Space";
    // "<SpaceC>" has 8 bytes against the 7 of "<Space>", leaving C between the two ends.
    if (caption.size() > open.size() + 1 && caption.starts_with(open) && caption.ends_with('>') &&
        CodePointCount(caption.substr(open.size(), caption.size() - open.size() - 1)) == 1)
        return &kSpaceKind;
    return nullptr;
}

const ItemKind* KindOfText(std::string_view caption, int alignment)
{
    return alignment == 0 || alignment == 1 ? KindOfCaption(caption) : nullptr;
}
