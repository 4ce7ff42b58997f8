"""Finds the bundles of content/bundles/ and, once the other steps have filled them, packs and lists them."""

import io
import re
import zipfile
import zlib
from concurrent.futures import Future

from project import to_json
from sources import ContentError, check_keys, load_yaml, place_of, unknown

MANIFEST = "bundle.yaml"
FIRST_DERIVED_ID = 1000


class Bundle:
    """A folder with a bundle.yaml. Its title is its path below content/bundles/."""

    def __init__(self, title, folder):
        self.title = title
        self.folder = folder
        self.settings = load_yaml(folder / MANIFEST)
        check_keys(self.settings, {"id", "shipped", "dependencies"})
        if not re.fullmatch(r"[\w/]+", title, re.ASCII):
            raise ContentError(folder, "a bundle's folder is named with letters, digits and underscores only")
        self.id = self.settings.get("id", FIRST_DERIVED_ID + zlib.crc32(title.encode()) % 1_000_000)
        self.shipped = self.settings.get("shipped", True)
        self.assets = {}  # by (kind, name)
        self._blobs = {}
        self._later = []

    def sources(self, suffix, folder=None):
        """The bundle's files of one type, at any depth, except those of bundles nested in it."""
        for path in sorted((folder or self.folder).iterdir()):
            if path.is_dir() and not (path / MANIFEST).exists():
                yield from self.sources(suffix, path)
            elif path.suffix == suffix and path.name != MANIFEST:
                yield path

    def add(self, kind, name, data, place):
        if (kind, name) in self.assets:
            raise ContentError(place, f'the {kind} "{name}" is already defined at {self.assets[kind, name]["$source"]}')
        self.assets[kind, name] = {**data, "$source": place_of(place)}

    def add_later(self, kind, name, fields):
        """Adds the fields that `fields()` returns to an asset when the bundle is packed, for what is known only once
        its pixels are made."""
        self._later.append((kind, name, fields))

    def add_blob(self, entry, data):
        """`data` is bytes, or a future of them."""
        self._blobs[entry] = data

    def archive(self):
        """The same content always gives the same bytes. Nothing is compressed: the large entries already are."""
        for kind, name, fields in self._later:
            self.assets[kind, name].update(fields())
        self._later.clear()
        entries = {f"{kind}/{name}.json": to_json(data) for (kind, name), data in self.assets.items()}
        entries.update(self._blobs)
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w") as archive:
            for entry, data in entries.items():
                archive.writestr(zipfile.ZipInfo(entry), data.result() if isinstance(data, Future) else data)
        return buffer.getvalue()


def find(project):
    root = project.content / "bundles"
    by_id = {}
    for manifest in sorted(root.rglob(MANIFEST)):
        with project.reporting():
            bundle = Bundle(manifest.parent.relative_to(root).as_posix(), manifest.parent)
            if by_id.setdefault(bundle.id, bundle) is not bundle:
                raise ContentError(manifest, f'"{by_id[bundle.id].title}" has the id {bundle.id} too')
            project.bundles[bundle.title] = bundle
    for path in sorted(root.rglob("*.*")):
        with project.reporting():
            if not any((folder / MANIFEST).exists() for folder in path.parents if folder.is_relative_to(root)):
                raise ContentError(path, f"is in no bundle; its folder needs a {MANIFEST}, which may be empty")


def _pack(project, bundle):
    """Writes the bundle's files and returns its row of the catalogue."""
    dependencies = bundle.settings.get("dependencies", [])
    for title in dependencies:
        if title not in project.bundles:
            raise unknown(bundle.settings.at("dependencies"), "bundle", title, project.bundles)

    data = bundle.archive()
    crc = zlib.crc32(data)
    # A shipped bundle keeps its address for a whole release, so that the library cached by an earlier run of the game
    # still finds it after a rebuild.
    stamp = project.version.replace(".", "_") if bundle.shipped else f"{crc:08x}"
    flat_title = bundle.title.replace("/", "_")
    binary = f"{bundle.title}-{stamp}/{flat_title}_{stamp}.bundle"
    project.host(binary, data)
    if bundle.shipped:
        project.ship(f"bundles_{flat_title}", data)

    file = {"version": crc, "crc": f"{crc:08x}", "binary": binary, "size": len(data), "type": ""}
    if dependencies:
        file["dependencies"] = dependencies
    return {"id": bundle.id, "title": bundle.title, "file": file, "inBuild": bundle.shipped}


def pack(project):
    for bundle in sorted(project.bundles.values(), key=lambda each: each.id):
        with project.reporting():
            project.catalogue.append(_pack(project, bundle))
    shipped = [{"id": row["id"], "fileName": row["file"]["binary"]} for row in project.catalogue if row["inBuild"]]
    project.ship("BundlesCacheInfo.txt", to_json({"bundles": shipped}))
