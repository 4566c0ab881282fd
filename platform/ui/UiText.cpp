/*
 * Translates, wraps, measures and places a text, then adds it to the draw list as one block. Draw
 * asks Shown for the words, Wrapped for the line breaks and Measured for the size, and each of
 * these keeps its last result in mutable members. Repeated frames with the same text, size and
 * width therefore skip the costly work. The caches hold one entry each and are written from const
 * methods without locking.
 */
#include "platform/ui/UiText.h"

#include <sstream>

#include "platform/core/EnumSetting.h"
#include "platform/render/Fonts.h"
#include "platform/ui/TextTranslator.h"
#include "platform/ui/UiGeometry.h"

namespace platform {
namespace {
const EnumNames<TextAnchor> kAnchors = {
    {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"}};

// Both helpers rely on TextAnchor listing its values row by row, three to a row: MiddleRight is 5,
// so column 2 and row 1. Reordering the enum would misplace texts.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, at)) parts.push_back(part);
    // getline gives no empty part after a final separator, so it is added here: "a\n" yields "a"
    // and "". Empty text yields no parts.
    if (!text.empty() && text.back() == at) parts.emplace_back();
    return parts;
}
}  // namespace

void UiText::VisitSettings(SettingsVisitor& s) {
    UiGraphic::VisitSettings(s);
    s("text", text);
    s("fontSize", fontSize);
    VisitEnumSetting(s, "alignment", alignment, kAnchors);
    s("wrap", wrap);
    s("translate", translate);
}

const std::string& UiText::Shown() const {
    if (!translate) return text;
    const TextTranslator& translator = TextTranslator::Of(engine());
    // hasShown_ covers the first call, when an empty text and generation 0 could match the initial
    // members by chance.
    if (!hasShown_ || shownFor_ != text || shownGeneration_ != translator.generation()) {
        shown_ = translator.Shown(text);
        shownFor_ = text;
        shownGeneration_ = translator.generation();
        hasShown_ = true;
    }
    return shown_;
}

Vec2 UiText::PreferredSize() const { return Fonts::Measure(Shown(), fontSize); }

std::vector<std::string> UiText::Lines(float pixelSize, float width) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(Shown(), '\n')) {
        std::string line;
        for (const std::string& word : Split(paragraph, ' ')) {
            // Parts left empty by repeated spaces are joined again, so double spaces inside a line
            // survive, while spaces at a line's start are dropped.
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word wider than the whole width keeps a line of its own.
            if (!line.empty() && Fonts::Measure(longer, pixelSize).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Runs for an empty paragraph too, which keeps blank lines in the block.
        lines.push_back(line);
    }
    return lines;
}

const std::string& UiText::Wrapped(float pixelSize, float width) const {
    const std::string& shown = Shown();
    if (cachedText_ != shown || cachedSize_ != pixelSize || cachedWidth_ != width) {
        cachedText_ = shown;
        cachedSize_ = pixelSize;
        cachedWidth_ = width;
        cachedBlock_.clear();
        for (const std::string& line : Lines(pixelSize, width))
            cachedBlock_ += line + "\n";
        // Takes off the newline added after the last line, which would otherwise count as one more
        // line.
        if (!cachedBlock_.empty()) cachedBlock_.pop_back();
    }
    return cachedBlock_;
}

Vec2 UiText::Measured(const std::string& block, float pixelSize) const {
    if (measuredBlock_ != block || measuredSize_ != pixelSize) {
        measuredBlock_ = block;
        measuredSize_ = pixelSize;
        measured_ = Fonts::Measure(block, pixelSize);
    }
    return measured_;
}

void UiText::Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const {
    const std::string& shownText = Shown();
    if (shownText.empty()) return;
    const Rect& r = node.screenRect;
    const float pixelSize = fontSize * node.PixelScale();
    const Color c = DrawnColor(node.alpha);
    // Leaves before the wrapping and measuring when nothing would be visible.
    if (pixelSize < 1 || c.a <= 0) return;
    const std::string& block = wrap ? Wrapped(pixelSize, r.w) : shownText;
    const Vec2 size = Measured(block, pixelSize);
    const float x = Column(alignment) == 0 ? r.x : Column(alignment) == 1 ? r.x + r.w / 2 : r.x + r.w;
    // y is the middle of the block, while x is the edge or centre that the alignment names. In a
    // rectangle from y 100 with height 60, a block 20 high sits at 110 for the upper row, 130 for
    // the middle and 150 for the lower.
    const float y = Row(alignment) == 0 ? r.y + size.y / 2 : Row(alignment) == 1 ? r.y + r.h / 2 : r.y + r.h - size.y / 2;
    // Texts are not cut: one outside the clip is left out, one across its edge is drawn whole.
    if (node.clipped) {
        // Finds the block's left edge again from its anchor: centred at 200 with width 80, it
        // starts at 160.
        const float left = Column(alignment) == 0 ? x : Column(alignment) == 1 ? x - size.x / 2 : x - size.x;
        const Rect shown = UiGeometry::Intersect(node.clip, {left, y - size.y / 2, size.x, size.y});
        if (shown.w <= 0 || shown.h <= 0) return;
    }
    const TextAlign align = Column(alignment) == 0 ? TextAlign::Left : Column(alignment) == 1 ? TextAlign::Center : TextAlign::Right;
    list.Text(key, {x, y}, block, pixelSize, c, align);
}

}  // namespace platform
