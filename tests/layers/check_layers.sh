#!/usr/bin/env bash
# The layer check passes on the tree and fails on each kind of upward include planted into a copy
# of the library's sources: a relative path climbing to a layer above, a prefixed include of a
# layer above, a list header included from the window controls below it, the list's widget
# included from its store, and a private target of the list linked by the window or the plugin.
#
# usage: check_layers.sh <source root>
set -u
root=${1:?usage: check_layers.sh <source root>}
check="$root/tools/check-layers.py"
failures=0

if ! python3 "$check" "$root"; then
    echo "FAIL: the tree itself has includes out of their layer"
    failures=$((failures + 1))
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# plant <name> <file below the copy> <include line> <text the finding must hold>
plant() {
    local name=$1 file=$2 line=$3 expected=$4 copy="$work/$1" output
    mkdir -p "$copy"
    cp -r "$root/controls" "$root/list" "$root/ui" "$root/designer" "$copy/"
    printf '%s\n' "$line" >>"$copy/$file"
    output=$(python3 "$check" "$copy")
    if [ $? -ne 1 ] || ! grep -qF "$expected" <<<"$output"; then
        echo "FAIL: $name: the check did not refuse '$line' in $file"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok: $name refused: $(head -n 1 <<<"$output")"
    fi
}

plant relative controls/core/event.h '#include "../widgets/systemmenu.h"' "climbs out of its folder"
plant prefixed controls/core/fonts.cpp '#include <zarvel/widgets/systemmenu.h>' "core does not stand on widgets"
plant sideways controls/widgets/tsmoothlabel.cpp '#include <zarvel/list/tgrouplist.h>' "widgets does not stand on list"
plant storeup list/groupliststore.cpp '#include "tgrouplist_p.h"' "the list's store includes a header of the widget above it"
plant handleup list/tlistgroup.h '#include <zarvel/list/tgrouplist.h>' "the list's store includes a header of the widget above it"
plant private ui/mainform.cpp '#include <zarvel/list/private/tgrouplist_p.h>' "a private header of list outside its folder"
plant privatelink ui/CMakeLists.txt 'target_link_libraries(zarvel_ui PRIVATE zarvel_list_private)' "links a private target outside its readers"
plant privatealias designer/CMakeLists.txt 'target_link_libraries(zarvel_designer PRIVATE Zarvel::GroupListPrivate)' "links a private target outside its readers"
plant subfolder list/tgrouplist.cpp '#include "accessibility/accessiblefactory.h"' "names a file of this folder only"

[ "$failures" -eq 0 ] && echo "layers: all checks passed"
exit $((failures > 0))
