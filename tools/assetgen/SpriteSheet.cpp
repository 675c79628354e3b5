/*
 * Draws the UI sheet in memory, storing colour not multiplied by alpha. Font turns a line of text
 * into a Coverage, a grid of opacities, and dilate fattens it for the outline and shadow. The
 * title and health bar functions then lay colours through such masks with blend. Since blend
 * composites over what the sheet already holds, drawing order within a cell decides what ends up
 * on top.
 */
#include "SpriteSheet.hpp"

#include "MapIcons.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

constexpr int kCell = 256;
constexpr int kSheet = kCell * 5;

// Row-major opacities from 0 to 1. Reads outside the grid give 0, so callers can shift the shape
// without testing bounds.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> alpha;
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f
                                                             : alpha[static_cast<size_t>(y * width + x)];
    }
};

// mInfo keeps a pointer into mData, not a copy of the file, so mData must stay alive and unchanged
// while render is in use.
class Font {
public:
    explicit Font(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        mData.assign(std::istreambuf_iterator<char>(in), {});
        // The empty test comes first so that stb_truetype never parses a missing or zero-length
        // file.
        if (mData.empty() || !stbtt_InitFont(&mInfo, reinterpret_cast<const unsigned char*>(mData.data()),
                                             stbtt_GetFontOffsetForIndex(
                                                 reinterpret_cast<const unsigned char*>(mData.data()), 0))) {
            throw std::runtime_error("cannot read font " + path.string());
        }
    }

    // Renders one line of text with its baseline placed so that the whole line fits `pixelHeight` rows.
    Coverage render(const std::string& text, float pixelHeight) const {
        const float scale = stbtt_ScaleForPixelHeight(&mInfo, pixelHeight);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&mInfo, &ascent, &descent, &gap);
        const int baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
        Coverage out;
        // stb_truetype gives descent as a negative number, hence the sign change. Rounding both
        // parts up can make the grid a row taller than pixelHeight.
        out.height = baseline + static_cast<int>(std::ceil(static_cast<float>(-descent) * scale));
        float width = 0.0f;
        // Measures with the same advances and kerning as the drawing loop below; the two must stay
        // in step. Each char is passed as one code point, so the text has to be ASCII.
        for (size_t i = 0; i < text.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&mInfo, text[i], &advance, &bearing);
            width += static_cast<float>(advance) * scale;
            if (i + 1 < text.size()) {
                width +=
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&mInfo, text[i], text[i + 1])) * scale;
            }
        }
        out.width = static_cast<int>(std::ceil(width)) + 2;
        out.alpha.assign(static_cast<size_t>(out.width * out.height), 0.0f);
        float pen = 1.0f;
        for (size_t i = 0; i < text.size(); ++i) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&mInfo, text[i], scale, scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            // A space has an empty box: nothing is drawn, yet the pen still advances.
            if (w > 0 && h > 0) {
                std::vector<unsigned char> glyph(static_cast<size_t>(w * h));
                stbtt_MakeCodepointBitmap(&mInfo, glyph.data(), w, h, w, scale, scale, text[i]);
                // y0 counts downwards from the baseline, so baseline 45 and y0 -40 put the glyph's
                // top at row 5. Only the drawn position is floored; pen keeps its fraction.
                const int left = static_cast<int>(std::floor(pen)) + x0, top = baseline + y0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const int px = left + x, py = top + y;
                        if (px >= 0 && py >= 0 && px < out.width && py < out.height) {
                            float& a = out.alpha[static_cast<size_t>(py * out.width + px)];
                            // Neighbouring glyph boxes can overlap. The maximum stops the empty
                            // part of one from erasing the other and keeps the value within 1.
                            a = std::max(a,
                                         static_cast<float>(glyph[static_cast<size_t>(y * w + x)]) / 255.0f);
                        }
                    }
                }
            }
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&mInfo, text[i], &advance, &bearing);
            pen += static_cast<float>(advance) * scale;
            if (i + 1 < text.size()) {
                pen +=
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&mInfo, text[i], text[i + 1])) * scale;
            }
        }
        return out;
    }

private:
    std::vector<char> mData;
    stbtt_fontinfo mInfo{};
};

// Gives each pixel the highest opacity within `radius` of it; the disc test keeps corners round.
// Cost grows with the square of the radius: 8 means 17 * 17 = 289 offsets per pixel.
Coverage dilate(const Coverage& in, int radius) {
    Coverage out = in;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            float best = 0.0f;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy <= radius * radius) {
                        best = std::max(best, in.at(x + dx, y + dy));
                    }
                }
            }
            out.alpha[static_cast<size_t>(y * in.width + x)] = best;
        }
    }
    return out;
}

// Source-over compositing of a colour with coverage `alpha` onto the sheet.
void blend(Image& image, int x, int y, glm::vec3 colour, float alpha) {
    if (alpha <= 0.0f || x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return;
    }
    const glm::vec4 dst = image.get(x, y);
    // The division undoes the weighting by alpha: 0.8 at alpha 0.5 on an empty pixel is stored as
    // 0.8, not as a darkened 0.4.
    const float outAlpha = alpha + dst.a * (1.0f - alpha);
    const glm::vec3 rgb =
        (colour * alpha + glm::vec3(dst) * dst.a * (1.0f - alpha)) / std::max(outAlpha, 1e-6f);
    image.set(x, y, glm::vec4(rgb, outAlpha));
}

// Draws a text line centred in sprite row `row` with a drop shadow, a dark outline and a vertical gradient.
void drawTitle(Image& sheet, const Font& font, const std::string& text, int row, float pixelHeight,
               glm::vec3 top, glm::vec3 bottom, glm::vec3 outline) {
    Coverage glyphs = font.render(text, pixelHeight);
    const int maxWidth = kSheet - 60;
    if (glyphs.width > maxWidth) {
        glyphs =
            font.render(text, pixelHeight * static_cast<float>(maxWidth) / static_cast<float>(glyphs.width));
    }
    // Follows the requested height, even after shrinking: 190 gives 8 pixels, 110 gives 5.
    const int border = std::max(3, static_cast<int>(pixelHeight / 22.0f));
    const Coverage thick = dilate(glyphs, border);
    const int left = (kSheet - glyphs.width) / 2;
    const int topRow = row * kCell + (kCell - glyphs.height) / 2;
    const int shadow = border + 2;
    for (int y = -border - shadow; y < glyphs.height + border + shadow; ++y) {
        for (int x = -border - shadow; x < glyphs.width + border + shadow; ++x) {
            // Reading the shape at an offset of -shadow moves it right and down, by 10 pixels for
            // height 190.
            blend(sheet, left + x, topRow + y, glm::vec3(0.0f), 0.55f * thick.at(x - shadow, y - shadow));
        }
    }
    for (int y = -border; y < glyphs.height + border; ++y) {
        for (int x = -border; x < glyphs.width + border; ++x) {
            // The outline colour also lies beneath the letters, so their soft edges fade into it
            // and not into the shadow.
            blend(sheet, left + x, topRow + y, outline, thick.at(x, y));
            const float t = static_cast<float>(y) / static_cast<float>(glyphs.height);
            blend(sheet, left + x, topRow + y, top + (bottom - top) * std::clamp(t, 0.0f, 1.0f),
                  glyphs.at(x, y));
        }
    }
}

// Rounded-rectangle test with a soft edge, in pixels.
float roundedRect(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    // The distance to the rectangle shrunk by `radius`, less the radius, is negative inside.
    // Coverage drops from 1 to 0 across one pixel: with x0 = 8, centre 8.5 gets 1 and 7.5 gets 0.
    // Each side must be at least 2 * radius long, or std::clamp receives crossed limits.
    const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    const float distance = std::hypot(x - cx, y - cy) - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void drawHealthBar(Image& sheet) {
    // Row 0: an iron frame with a gold inner line around a dark, half-transparent trough.
    // Row 1: the red fill, exactly inside the trough so that the frame stays visible over it.
    const float x0 = 8, x1 = kSheet - 8, y0 = 44, y1 = kCell - 44;
    const float inset = 18;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kSheet; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float outer = roundedRect(fx, fy, x0, y0, x1, y1, 30);
            const float inner = roundedRect(fx, fy, x0 + inset, y0 + inset, x1 - inset, y1 - inset, 14);
            const float goldLine =
                roundedRect(fx, fy, x0 + inset - 5, y0 + inset - 5, x1 - inset + 5, y1 - inset + 5, 18) -
                inner;
            const float shade = 0.8f + 0.2f * (1.0f - (fy - y0) / (y1 - y0));
            // This ring reaches from the outer edge to the trough and includes the gold line's
            // place, so the gold must be blended after it.
            blend(sheet, x, y, glm::vec3(0.16f, 0.14f, 0.13f) * shade, outer - inner);
            blend(sheet, x, y, glm::vec3(0.85f, 0.66f, 0.25f), goldLine);
            blend(sheet, x, y, glm::vec3(0.05f, 0.02f, 0.02f), 0.6f * inner);

            // Runs from 0 at y = 62 to 1 at y = 194, which puts the highlight on rows 78 to 98 of
            // the cell.
            const float t = (fy - (y0 + inset)) / ((y1 - inset) - (y0 + inset));
            glm::vec3 red =
                glm::vec3(0.95f, 0.25f, 0.2f) +
                (glm::vec3(0.5f, 0.03f, 0.05f) - glm::vec3(0.95f, 0.25f, 0.2f)) * std::clamp(t, 0.0f, 1.0f);
            if (t > 0.12f && t < 0.28f) {
                red = glm::min(red + glm::vec3(0.25f, 0.2f, 0.2f), glm::vec3(1.0f)); // glossy highlight
            }
            blend(sheet, x, kCell + y, red, inner);
        }
    }
}

} // namespace

Image spriteSheet(const std::filesystem::path& titleFont) {
    Image sheet(kSheet, kSheet); // fully transparent
    const Font font(titleFont);
    drawHealthBar(sheet);
    drawTitle(sheet, font, "GAME OVER", 2, 190.0f, glm::vec3(1.0f, 0.35f, 0.3f),
              glm::vec3(0.6f, 0.02f, 0.05f), glm::vec3(0.12f, 0.0f, 0.0f));
    drawTitle(sheet, font, "VICTORY", 3, 190.0f, glm::vec3(1.0f, 0.93f, 0.55f), glm::vec3(0.85f, 0.55f, 0.1f),
              glm::vec3(0.2f, 0.1f, 0.0f));
    drawTitle(sheet, font, "Press Enter to play again", 4, 110.0f, glm::vec3(1.0f), glm::vec3(0.78f),
              glm::vec3(0.05f));
    drawMapIcons(sheet);
    return sheet;
}
