/*
 * Draws templates, scenes, atlases and sprites that match the given names into one PNG file. The
 * command line fills a Request, whose stage options go to the Stage that takes the pictures.
 * Render looks each name up in the content folder, collects the pictures and joins them into a
 * montage. Any exception on that way ends the program with a message and exit code 1.
 */
#include <csignal>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "platform/core/CommandLine.h"
#include "platform/files/Descriptor.h"
#include "platform/files/Folders.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "preview/ContentFolder.h"
#include "preview/Pictures.h"
#include "preview/Stage.h"

using namespace tallowby::preview;

namespace {

struct Request {
    std::vector<std::string> names;
    std::string output = "preview.png";
    std::string locale = "en";
    StageOptions stage;
};

// The options write straight into `request` during parsing, so it must outlive the parse. Values
// set beforehand are the defaults.
void Describe(CLI::App& app, Request& request) {
    StageOptions& stage = request.stage;
    app.add_option("names", request.names,
                   "Templates, scenes, atlases (SVG files) or sprites. Each is a regular expression for a name or for "
                   "BUNDLE:NAME")
        ->required();
    app.add_option("-o,--output", request.output, "The PNG file to write")->capture_default_str();
    app.add_option("-l,--locale", request.locale, "The language of the texts")->capture_default_str();
    app.add_option("--scale", stage.scale, "Picture pixels for each canvas unit")->check(CLI::Range(0.05, 4.0));
    app.add_option("--zoom", stage.zoom, "Enlarges the subject on the screen")->check(CLI::Range(0.01, 6.0));
    app.add_flag("--live", stage.live, "Runs the game's own components too");

    const auto addList = [&](const char* names, auto& values, const char* description) {
        // Each use of the option takes one argument. Otherwise a list would also swallow the names
        // after it: in "-s Idle Button", Button must stay a name. A list with a delimiter still
        // splits its one argument, as in "0.1,0.2".
        return app.add_option(names, values, description)->allow_extra_args(false);
    };
    addList("-t,--time", stage.times, "Seconds to run first; several, as in 0.1,0.2,0.4, give a strip")->delimiter(',');
    addList("-s,--state", stage.states, "An animator state to play: STATE or NODE=STATE");
    addList("--timeline", stage.timelines, "A director to start: NODE or NODE=TIMELINE, where . is the root");
    addList("--show", stage.show, "Nodes to activate")->delimiter(',');
    addList("--hide", stage.hide, "Nodes to deactivate")->delimiter(',');
    addList("--text", stage.texts, "NODE=TEXT, for a text that code would set");
    addList("--sprite", stage.sprites, "NODE=SPRITE, for a sprite that code would set");

    app.add_option_function<std::pair<int, int>>(
           "--screen", [&stage](std::pair<int, int> size) { stage.screenSize = {size.first, size.second}; },
           "The screen in canvas units; 1080x2340 by default")
        ->delimiter('x')
        ->check(CLI::Range(1000, 4096));
    app.add_option_function<std::string>(
        "--background",
        [&stage](const std::string& text) {
            const auto color = ParseColor(text);
            // Thrown while parsing, so CLI11 reports it like its own errors and nothing is drawn.
            stage.background = color ? *color : throw CLI::ValidationError("--background", "expected #RRGGBB");
        },
        "A colour, as #RRGGBB");
}

/// Atlases stand for their sprites, and come first.
std::vector<std::shared_ptr<Sprite>> FindSprites(ContentFolder& content, const std::string& pattern) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& atlas : content.Find<SpriteAtlas>(pattern))
        sprites.insert(sprites.end(), atlas->sprites.begin(), atlas->sprites.end());
    // A pattern may match both an atlas and a sprite in it. Comparing the pointers keeps such a
    // sprite from being drawn twice.
    for (const auto& sprite : content.Find<Sprite>(pattern))
        if (std::ranges::find(sprites, sprite) == sprites.end())
            sprites.push_back(sprite);
    return sprites;
}

void Render(const Request& request) {
    Stage stage(request.stage);
    ContentFolder content(Folders::DefaultShipped().parent_path());
    // The lambda owns its table of texts, so it does not depend on `content`. A key without a text
    // is shown as itself.
    Text::SetLocalizer([texts = content.Texts(request.locale)](const std::string& key) {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    });

    std::vector<Bitmap> pictures;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const std::string& name : request.names) {
        const auto templates = content.Find<Template>(name);
        for (const auto& subject : templates)
            std::ranges::move(stage.Shoot(*subject), std::back_inserter(pictures));
        // Sprites are looked up only for a name that matches no template, so a template hides
        // sprites that match the same pattern.
        if (templates.empty()) {
            const auto found = FindSprites(content, name);
            // One name without a match ends the whole run before the file is written, even if
            // others matched.
            if (found.empty())
                throw std::runtime_error(fmt::format("no template, atlas or sprite matches \"{}\"", name));
            sprites.insert(sprites.end(), found.begin(), found.end());
        }
    }
    // Sprites of all names are shot together, so they follow the template pictures whatever the
    // order of the names.
    std::ranges::move(stage.Shoot(sprites), std::back_inserter(pictures));
    Montage(pictures, stage.Background()).Save(request.output);
}

} // namespace

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    CLI::App app("Draws pieces of the game's content into a PNG file.");
    Request request;
    Describe(app, request);
    RefuseOptionNamesAsValues(app);
    // Returns from main on a parse error, and also after --help, with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);
    try {
        Render(request);
        return 0;
    } catch (const std::exception& error) {
        // Said where it can be: a full or closed stderr, or a pipe whose reader has gone, must not change how it ends.
        std::signal(SIGPIPE, SIG_IGN);
        std::fprintf(stderr, "corvetta-preview: %s\n", error.what());
        return 1;
    }
}
