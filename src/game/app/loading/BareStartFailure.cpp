/*
 * Builds a failure screen in code, from coloured panels and text, and runs the engine on it until
 * the player leaves. A font is looked for first, in the shipped bundle and then in the system,
 * because without one nothing can be said. Then the world is emptied and given a camera, a canvas,
 * the texts and a Quit button. Problems with fonts are logged and not thrown, so the caller gets a
 * plain false.
 */
#include "game/app/loading/BareStartFailure.h"

#include <map>

#include "game/app/loading/StartFailureWindow.h"
#include "game/data/common/LocaleUtil.h"
#include "platform/Engine.h"
#include "platform/bundles/Bundle.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

/// A font from `bytes`, or null, saying why, when there are none or they are no font.
std::shared_ptr<Font> FontOf(const std::optional<std::string>& bytes, const std::string& source) {
    if (!bytes) {
        Log::Warning("No font in {}", source);
        return nullptr;
    }
    try {
        return std::make_shared<Font>(*bytes);
    } catch (const std::exception& error) {
        Log::Warning("An unusable font in {}: {}", source, error.what());
        return nullptr;
    }
}

/// The game's own typeface from its fonts bundle, or else the system's.
std::shared_ptr<Font> AnyFont() {
    // A damaged bundle may be the very reason for being here, so a failure to read it is just
    // logged and the system's font is tried.
    const auto bundle = Folders::Instance().shipped / "bundles_fonts_eu";
    std::optional<std::string> bytes;
    try {
        bytes = Bundle(bundle).ReadBlob("files/Comfortaa-Bold.ttf");
    } catch (const std::exception& error) {
        Log::Warning("No font in the shipped fonts bundle: {}", error.what());
    }
    // Bytes that were read may still be no font; `FontOf` then gives null and the search goes on
    // below.
    if (auto font = bytes ? FontOf(bytes, bundle.string()) : nullptr)
        return font;
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return FontOf(ReadFile(system), system.string());
}

const StartFailureWindow::Texts& TextsFor(const std::string& language) {
    static const std::map<std::string, StartFailureWindow::Texts> TEXTS{
        {"en",
         {.title = "Stuck in Port",
          .message = "The game's own files are damaged, and it cannot set sail. Installing it again should mend this. "
                     "If you tell us about it, please pass on the line below.",
          .quit = "Quit"}},
        {"ru",
         {.title = "Застряли в порту",
          .message = "Файлы самой игры повреждены, и она не может отплыть. Поможет установить её заново. Если напишете "
                     "нам об этом, перешлите строку ниже.",
          .quit = "Выйти"}}};
    // A language other than these two gets the English texts. The map is static, so the returned
    // reference stays valid.
    const auto found = TEXTS.find(language);
    return found != TEXTS.end() ? found->second : TEXTS.at("en");
}

Ref<Node> Panel(const Ref<Node>& parent, std::string name, Color color) {
    Ref<Node> node = parent->CreateChild(std::move(name));
    node->Add<Image>()->color = color;
    return node;
}

Ref<Text> Line(const Ref<Node>& parent, std::string name, const std::shared_ptr<TextStyle>& style, float size,
               std::string text) {
    const Ref<Text> line = parent->CreateChild(std::move(name))->Add<Text>();
    line->style = style;
    line->size = size;
    line->SetText(std::move(text));
    return line;
}

} // namespace

bool RunBareStartFailure(const std::string& reason) {
    Engine& engine = Engine::Instance();
    const std::shared_ptr<Font> font = AnyFont();
    // Tested before the exit code and the world are touched, so a false leaves both as they were.
    if (!font || Screen::Size().x <= 0)
        return false;
    // Set before the frames run, so the process reports failure however the player leaves.
    engine.exitCode = EXIT_FAILURE;
    const StartFailureWindow::Texts& texts = TextsFor(LocaleUtil::GetSystemLocaleCode());

    World& world = World::Instance();
    // Whatever the failed start had already put into the world goes before the plain screen is
    // built.
    world.Clear();
    const Ref<Camera> camera = world.Root().CreateChild("Camera")->Add<Camera>();
    camera->GetNode().SetPosition({0, 0, -10});
    camera->clearColor = Color(0.08f, 0.16f, 0.24f, 1);
    const Ref<Node> canvas = world.Root().CreateChild("Canvas");
    // The window is tall or wide; the panel fits either way.
    canvas->Add<CanvasScaler>()->referenceResolution = {1100, 1100};
    // A 1600 by 900 screen gives 1 and a 900 by 1600 one gives 0, so the shorter side is the one
    // measured as 1100. The frame of 1000 then keeps 50 free on both sides of it.
    canvas->Get<CanvasScaler>()->match = Screen::Size().x > Screen::Size().y ? 1 : 0;
    canvas->Add<Canvas>()->camera = camera;

    const auto ink = std::make_shared<TextStyle>();
    ink->font = font;
    ink->color = Color(0.25f, 0.14f, 0.07f, 1);
    // A copy, so that whitening the button's label leaves the dark style of the other lines alone.
    const auto light = std::make_shared<TextStyle>(*ink);
    light->color = colors::WHITE;

    const Ref<Node> frame = Panel(canvas, "Frame", Color(0.62f, 0.12f, 0.1f, 1));
    frame->SetSize({1000, 1000});
    const Ref<Node> parchment = Panel(frame, "Parchment", Color(0.96f, 0.9f, 0.76f, 1));
    parchment->SetAnchors(Vec2(0), Vec2(1));
    // Inset by 30 on each side, which leaves a red border and a parchment of 940 by 940.
    parchment->SetOffsets(Vec2(30), Vec2(-30));

    // Stretches a text across the parchment with margins of 60, `top` being the distance down from
    // the upper edge. The title, with 50 and 110, spans from 50 to 160; the message spans from 200
    // to 530 and the reason from 550 to 720, so a change to one height must respect the next top.
    const auto place = [](const Ref<Text>& text, float top, float height) {
        text->GetNode().SetAnchors({0, 1}, {1, 1});
        text->GetNode().SetOffsets({60, -top - height}, {-60, -top});
    };
    place(Line(parchment, "Title", ink, 76, texts.title), 50, 110);
    place(Line(parchment, "Message", ink, 42, texts.message), 200, 330);
    const Ref<Text> reasonLine = Line(parchment, "Reason", ink, 34, StartFailureWindow::ReasonLine(reason));
    // The reason is an error's text; anything in it that looks like markup must be shown as it
    // stands.
    reasonLine->richText = false;
    place(reasonLine, 550, 170);

    const Ref<Node> quit = Panel(parchment, "QuitButton", Color(0.75f, 0.16f, 0.12f, 1));
    quit->SetAnchors({0.5f, 0}, {0.5f, 0});
    quit->SetSize({420, 130});
    quit->SetAnchoredPosition({0, 130});
    const Ref<Text> label = Line(quit, "Label", light, 56, texts.quit);
    label->GetNode().SetAnchors(Vec2(0), Vec2(1));
    quit->Add<Button>()->clicked.Subscribe(&*quit, [&engine] { engine.Quit(); });

    // Returns when the engine stops, so the subscription above must be in place before it.
    engine.Run();
    return true;
}

} // namespace tallowby::game
