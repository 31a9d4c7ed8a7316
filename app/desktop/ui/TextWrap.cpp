/*
 * Splits text at its line breaks, then fills lines greedily word by word, measuring each candidate
 * line through the caller's width function. A word too wide for a line of its own is cut into the
 * longest pieces that fit, between UTF-8 characters and not inside one.
 */
#include "app/desktop/ui/TextWrap.h"

#include <cstddef>

namespace {

// In UTF-8 the bytes after a character's first have the top bits 10.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// The longest start of the word that fits, at least one whole character.
std::size_t FittingPrefix(std::string_view word, float maxWidth, const TextWidth& width) {
    std::size_t fits = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && IsContinuationByte(word[end])) {
            continue;
        }
        // The first character is accepted unmeasured, so the result is at least one character for
        // a non-empty word and the caller's loop moves forward.
        if (fits > 0 && width(word.substr(0, end)) > maxWidth) {
            break;
        }
        fits = end;
    }
    return fits;
}

void WrapParagraph(std::string_view paragraph, float maxWidth, const TextWidth& width,
                   std::vector<std::string>& lines) {
    std::string line;
    std::size_t start = 0;
    // After the last word start is one past the size, which ends the loop; an empty paragraph
    // still passes through once.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) {
            end = paragraph.size();
        }
        std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        // Runs of spaces give empty words, so they shrink to one space and leading spaces vanish.
        if (word.empty()) {
            continue;
        }
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (width(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        while (width(word) > maxWidth) {
            const std::size_t cut = FittingPrefix(word, maxWidth, width);
            // A single character wider than the line cannot be cut further and is left to
            // overflow.
            if (cut == word.size()) {
                break;
            }
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        // The remainder opens the next line, so the words after it can still join it.
        line = std::string(word);
    }
    // Also runs for an empty paragraph, which keeps blank lines in the text as empty lines.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, float maxWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start),
                      maxWidth, width, lines);
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}
