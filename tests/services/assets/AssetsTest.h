/*
 * Gives tests a catalogue they fill with Host and a controller they create with Start. Host writes
 * the bundle's file for the server and lists it; Start hands the list to the library and replaces
 * the controller. Bundles therefore have to be hosted before the Start that should know them.
 */
#pragma once

#include <gmock/gmock.h>
#include <zip.h>

#include "platform/files/Codecs.h"
#include "platform/files/Files.h"
#include "services/ServerTest.h"
#include "services/assets/AssetsController.h"
#include "services/assets/WebAssetBundleLoadingManager.h"

namespace tallowby::test {

/// An assets controller, and a catalogue of small bundles on the local server.
class AssetsTest : public ServerTest {
protected:
    using Item = std::shared_ptr<assets::BundleLibItem>;

    // The controller is disposed while the local server in the base class still runs. It is null
    // if the test never called Start.
    ~AssetsTest() override {
        if (controller)
            controller->Dispose();
    }

    /// Lists and hosts a bundle that holds the template "Chest" and the empty atlas "icons".
    Item Host(const std::string& title, const std::vector<std::string>& dependencies = {}) {
        // The catalogue and the caller share this object, so a test can still alter the entry
        // before Start.
        const auto item = _catalogue.bundle.emplace_back(std::make_shared<assets::BundleLibItem>());
        item->id = static_cast<int>(_catalogue.bundle.size());
        item->title = title;
        const std::string bytes = MakeBundle();
        // Title "ui" gives "ui-1/ui.bundle". The checksum is taken from the same bytes that are
        // hosted below, so an untouched download passes.
        item->file = {
            .version = 1, .crc = fmt::format("{:x}", Crc32(bytes)), .binary = title + "-1/" + title + ".bundle"};
        if (!dependencies.empty())
            item->file.dependencies = dependencies;
        folder.Write("hosted/" + item->file.binary, bytes);
        return item;
    }

    /// Loads the catalogue and makes a new controller, as a start of the game does.
    void Start() {
        if (controller)
            controller->Dispose();
        bundles.Load(_catalogue);
        controller = std::make_shared<assets::AssetsController>(0);
        Manager().staticUrl = local->StaticUrl() + "/";
        Await(controller->InitializeAsync());
    }

    assets::WebAssetBundleLoadingManager& Manager() { return controller->WebLoadingManager(); }
    assets::AssetFactoryPtr Load(const Item& item) { return Await(controller->GetAssetFactoryAsync(item, true)); }
    int Downloads(const Item& item) { return local->traffic.Count(item->file.binary); }

    std::string MakeBundle() {
        const auto file = folder.path / "bundle.zip";
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        // The archive reads these buffers no earlier than zip_close and does not own them, which
        // string literals allow because they outlive it.
        for (const auto& [name, json] :
             {std::pair("template/Chest.json", R"({"name": "Root"})"), {"atlas/icons.json", R"({"sprites": []})"}})
            zip_file_add(archive, name, zip_source_buffer(archive, json, std::strlen(json), 0), 0);
        zip_close(archive);
        return ReadFile(file).value();
    }

    assets::BundleLibrary bundles;
    std::shared_ptr<assets::AssetsController> controller;

private:
    struct Catalogue : library::BaseLibrariesData {
        // Hands out the same list whatever name is asked for, as a pointer into this catalogue and
        // not a copy.
        std::any FindMember(std::string_view) override { return &bundle; }

        library::LibItems<assets::BundleLibItem> bundle;
    } _catalogue;
};

} // namespace tallowby::test
