#!/usr/bin/env python3
"""Checks that every #include of the component library points down its layers, never up or sideways.

    core <- appearance <- form, styling <- widgets <- accessibility
    core, appearance <- list <- listaccessibility

Inside list/ the widget stands on its store: the store's files (its data, texts, groups, sort and
lookup, the handles it gives out and the content it is built as) include only each other and the
few headers below them, never the widget's, its geometry, painting or input.

A library's source includes another library's header only as <zarvel/LAYER/name.h>, and only of
a layer it stands on; its quoted includes name a file in its own folder. Nowhere in the tree
does an include climb out of its folder with "..". The build refuses most such includes already
(each library sees the include folders of the libraries it links only); a relative path is what
it cannot refuse, and this check also holds when a link is added by mistake.

A library's private headers (<zarvel/LAYER/private/name_p.h>) are for its own folder: outside it
only the tests, the benchmarks, the fuzz targets and the list's accessibility (which reads the
list's private part at build time) may include them. Likewise outside the libraries' own folders
only those readers' CMakeLists.txt may name a private target (zarvel_list_private,
Zarvel::GroupListPrivate, ...): the program's window and the Designer plugin link the public
targets alone.

usage: check-layers.py [SOURCE_ROOT]    exit 0 when every include is in order, 1 otherwise
"""
import pathlib
import re
import sys

# Folder of each library, its layer name (as in <zarvel/LAYER/...>) and the layers right below it.
LAYERS = {
    "controls/core": ("core", []),
    "controls/appearance": ("appearance", ["core"]),
    "controls/form": ("form", ["appearance"]),
    "controls/styling": ("styling", ["appearance"]),
    "controls/widgets": ("widgets", ["form", "styling"]),
    "controls/accessibility": ("accessibility", ["widgets"]),
    "list": ("list", ["core", "appearance"]),
    "list/listaccessibility": ("listaccessibility", ["list"]),
}
# The files of the list's store, by name without _p, .h and .cpp, and what else they may include of
# the list: the column's sort types, the error, the logging, the export macro.
LIST_STORE = {
    "glitem", "grouplistgroups", "grouplistnodestore", "grouplisttextstore", "grouplistlookupindex",
    "grouplistsortkeys", "sortkeys", "tiedrunflip", "groupliststore", "groupliststoreobserver",
    "groupliststoreedits", "groupliststoresort", "groupliststoreplaces", "tlistgroup", "tgltexts",
    "tgrouplistcontent", "tgrouplistrowprovider", "grouplistrowsource",
}
LIST_STORE_BELOW = {"tgrouplistcolumn", "listerror", "listlogging", "zarvel_list_export"}


def stem(name):
    """A list file's name without folder, extension and _p: the unit it belongs to."""
    base = pathlib.PurePosixPath(name).name
    base = re.sub(r"\.(h|cpp)$", "", base)
    return re.sub(r"_p$", "", base)


# Folders holding C++ that is not a library: only the ".." rule applies there.
OTHER_FOLDERS = ["ui", "app", "tests", "bench", "fuzz", "designer", "examples", "tools", "dist"]

# Folders outside a library that may include its private headers.
PRIVATE_READERS = ["tests", "bench", "fuzz", "list/listaccessibility"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# A build-only target that hands out a library's private headers.
PRIVATE_TARGET = re.compile(r"\b(zarvel_[a-z_]+_private|Zarvel::[A-Za-z]+Private)\b")


def below(layer):
    """Every layer the given one stands on, directly or through others."""
    direct = {name: deps for name, deps in LAYERS.values()}
    seen, todo = set(), list(direct[layer])
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(direct[name])
    return seen


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def library_of(root, path):
    """The library folder holding path: the longest one that is a prefix of it."""
    rel = path.relative_to(root).as_posix()
    owners = [f for f in LAYERS if rel.startswith(f + "/")]
    return max(owners, key=len) if owners else None


def check(root):
    findings = []
    folders = list(LAYERS) + OTHER_FOLDERS
    for folder in folders:
        for path in sources(root / folder):
            rel = path.relative_to(root).as_posix()
            library = library_of(root, path)
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                kind, name = match.groups()
                line = text.count("\n", 0, match.start()) + 1
                where = f"{rel}:{line}: #include {kind}{name}{'>' if kind == '<' else kind}"
                if ".." in pathlib.PurePosixPath(name).parts:
                    findings.append(f"{where}: climbs out of its folder")
                    continue
                parts = name.split("/")
                if len(parts) >= 4 and parts[0] == "zarvel" and parts[2] == "private":
                    owner = next((f for f, (l, _) in LAYERS.items() if l == parts[1]), None)
                    inside = owner is not None and library == owner
                    reader = any(rel.startswith(f + "/") for f in PRIVATE_READERS)
                    if not inside and not reader:
                        findings.append(f"{where}: a private header of {parts[1]} outside its folder")
                        continue
                if library is None:
                    continue
                layer, _ = LAYERS[library]
                own = library == "list" and stem(rel) in LIST_STORE
                listed = kind == '"' or name.startswith("zarvel/list/")
                if own and listed and stem(name) not in LIST_STORE | LIST_STORE_BELOW:
                    findings.append(f"{where}: the list's store includes a header of the widget above it")
                    continue
                if kind == '"':
                    if "/" in name or not (path.parent / name).is_file():
                        findings.append(f"{where}: a quoted include names a file of this folder only")
                    continue
                if len(parts) >= 3 and parts[0] == "zarvel":
                    target = parts[1]
                    if target != layer and target not in below(layer):
                        findings.append(f"{where}: {layer} does not stand on {target}")
    for folder in OTHER_FOLDERS:
        if folder in PRIVATE_READERS:
            continue
        for path in sorted((root / folder).rglob("CMakeLists.txt")):
            rel = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in PRIVATE_TARGET.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                findings.append(f"{rel}:{line}: {match.group(1)}: links a private target outside its readers")
    return findings


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    findings = check(root)
    for finding in findings:
        print(finding)
    if findings:
        print(f"{len(findings)} include(s) out of their layer")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
