/*
 * Paints boxes and text through a Dear ImGui context of its own. make() loads the fonts and starts
 * the OpenGL backend, handing out a painter only when all of that worked. Each batch then runs
 * begin(), any number of drawing calls, and end(); list_ is set only between those two, and the
 * drawing calls use it unchecked. Canvas boxes are mapped through the viewport given to begin(),
 * with sizes multiplied by its scale.
 */
#include "app/window/ui/ui_painter.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include <backends/imgui_impl_opengl3.h>
#include <fmt/format.h>
#include <imgui.h>

#include "app/window/glsl_prelude.h"

namespace app {

namespace {

// Baked pixel heights; a text is drawn from the nearest size at or above its own.
constexpr float kFontSizes[] = {14, 18, 22, 28, 36, 48, 64, 96};

// Latin letters, punctuation such as dashes and quotes, and the euro sign.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};

ImVec2 at(engine::Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

unsigned packColor(engine::Color c) {
    // Tints and fades may leave 0 to 1, so the clamp sits here, at the last step before packing.
    auto channel = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return ImGui::ColorConvertFloat4ToU32({channel(c.r), channel(c.g), channel(c.b), channel(c.a)});
}

engine::Color tinted(engine::Color c, float shade, float alpha) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

std::string UiPainter::make(std::shared_ptr<UiPainter>& out) {
    for (const char* file : {kRegularFont, kBoldFont})
        if (!std::filesystem::is_regular_file(file))
            return fmt::format("cannot draw text: {} missing", file);
    // The constructor is private, so make_shared can't be used. From here on a failed return
    // destroys the painter, whose destructor frees the context.
    std::shared_ptr<UiPainter> painter(new UiPainter);
    painter->context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(painter->context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    // kSizes must equal the number of entries in kFontSizes, since one index serves both and the
    // font arrays.
    for (int i = 0; i < kSizes; ++i) {
        painter->regular_[i] =
            io.Fonts->AddFontFromFileTTF(kRegularFont, kFontSizes[i], &config, kGlyphs);
        painter->bold_[i] =
            io.Fonts->AddFontFromFileTTF(kBoldFont, kFontSizes[i], &config, kGlyphs);
        if (!painter->regular_[i] || !painter->bold_[i])
            return fmt::format("cannot draw text: {} unreadable", kRegularFont);
    }
    if (!io.Fonts->Build()) return "cannot draw text: the fonts did not fit one texture";
    if (!ImGui_ImplOpenGL3_Init(kGlslVersion))
        return "cannot draw the UI: the OpenGL 3.3 drawing did not start";
    // Set only after the backend started, so the destructor never shuts down one that did not.
    painter->backend_ = true;
    out = std::move(painter);
    return {};
}

UiPainter::~UiPainter() {
    // The backend keeps its state in the current context, so it is shut down with this context
    // current and before the context is destroyed.
    ImGui::SetCurrentContext(context_);
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void UiPainter::begin(const Viewport& viewport) {
    ImGui::SetCurrentContext(context_);
    viewport_ = viewport;
    ImGuiIO& io = ImGui::GetIO();
    // A minimised window may report zero size; at least one pixel is kept on each side.
    io.DisplaySize =
        ImVec2(float(std::max(viewport.width, 1)), float(std::max(viewport.height, 1)));
    // The viewport already counts drawable pixels, so no further scaling applies.
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui needs a positive time step; a fixed one will do, as this class only draws shapes and
    // text.
    io.DeltaTime = 1.0f / 60;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    list_ = ImGui::GetForegroundDrawList();
}

void UiPainter::end() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    list_ = nullptr;
}

void UiPainter::fillWindow(engine::Color color) const {
    // Uses window pixels directly, without the canvas mapping.
    list_->AddRectFilled({0, 0}, {float(viewport_.width), float(viewport_.height)},
                         packColor(color));
}

void UiPainter::fill(const engine::UiBox& box, engine::Color color, float rounding) const {
    if (color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    const PixelRect r = viewport_.toWindow(box);
    list_->AddRectFilled({r.left, r.top}, {r.left + r.width, r.top + r.height}, packColor(color),
                         rounding * viewport_.scale);
}

void UiPainter::outline(const engine::UiBox& box, engine::Color color, float thickness,
                        float rounding) const {
    if (color.a <= 0) return;
    const PixelRect r = viewport_.toWindow(box);
    list_->AddRect({r.left, r.top}, {r.left + r.width, r.top + r.height}, packColor(color),
                   rounding * viewport_.scale, 0, thickness * viewport_.scale);
}

ImFont* UiPainter::font(float pixels, bool bold) const {
    ImFont* const* fonts = bold ? bold_ : regular_;
    // Relies on kFontSizes rising: 20 pixels picks the 22 font, and anything above 96 gets the 96
    // one enlarged.
    for (int i = 0; i < kSizes; ++i)
        if (kFontSizes[i] >= pixels) return fonts[i];
    return fonts[kSizes - 1];
}

void UiPainter::text(const engine::UiBox& box, std::string_view text, float canvasSize,
                     engine::Color color, engine::TextAlignment alignment, bool bold) const {
    if (text.empty() || color.a <= 0 || canvasSize <= 0) return;
    const float size = canvasSize * viewport_.scale;
    ImFont* f = font(size, bold);
    const PixelRect r = viewport_.toWindow(box);
    // A box narrower than one text size still wraps at that size.
    const float wrap = std::max(r.width, size);
    const float scale = size / f->FontSize;
    const char* const end = text.data() + text.size();

    // Lines as the text's breaks and the box's width make them; counted first to centre the
    // block up and down.
    auto eachLine = [&](auto&& visit) {
        // The end itself is included so that a closing line break counts: "a\n" makes two lines,
        // the second empty.
        for (const char* s = text.data(); s <= end;) {
            const char* stop = std::find(s, end, '\n');
            const char* lineStart = s;
            // Runs at least once, so an empty line is visited too and keeps its height.
            do {
                const char* e = lineStart == stop
                                    ? stop
                                    : f->CalcWordWrapPositionA(scale, lineStart, stop, wrap);
                // If not even one character fits, one byte is taken anyway; otherwise the loop
                // would never advance.
                if (e == lineStart && e < stop) ++e;
                const char* shown = e;
                // Trailing spaces are left out of the shown part, or they would shift centred and
                // right-aligned lines.
                while (shown > lineStart && shown[-1] == ' ')
                    --shown;
                visit(lineStart, shown);
                lineStart = e;
                // Spaces at a wrap are swallowed, so the next line starts with a word.
                while (lineStart < stop && *lineStart == ' ')
                    ++lineStart;
            } while (lineStart < stop);
            s = stop + 1;
        }
    };
    int lines = 0;
    eachLine([&lines](const char*, const char*) { ++lines; });
    // Two lines of 20 in a box 100 high start 30 below its top. Text taller than the box spills
    // out equally above and below.
    float y = r.top + (r.height - size * float(lines)) / 2;
    const unsigned packed = packColor(color);
    eachLine([&](const char* from, const char* to) {
        const float width = f->CalcTextSizeA(size, FLT_MAX, 0, from, to).x;
        float x = r.left;
        if (alignment == engine::TextAlignment::Center) x += (r.width - width) / 2;
        if (alignment == engine::TextAlignment::Right) x += r.width - width;
        if (to > from) list_->AddText(f, size, at({x, y}), packed, from, to);
        // Advances for empty lines as well, matching the count used for centring.
        y += size;
    });
}

}  // namespace app
