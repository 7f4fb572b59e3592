/*
 * Strips characters that would break or garble a single line while the user edits, and then
 * accepts what is left, so input is never refused.
 */
#include "linetextvalidator.h"

namespace {

bool IsLineBreakOrControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

} // namespace

QValidator::State LineTextValidator::validate(QString& input, int& pos) const
{
    // Going backwards keeps the indexes still to be visited valid after a removal. With "a\nb\n"
    // and pos 4, the result is "ab" with pos 2.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        if (IsLineBreakOrControl(input[i])) {
            input.remove(i, 1);
            if (i < pos)
                --pos;
        }
    }
    return Acceptable;
}
