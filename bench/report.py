#!/usr/bin/env python3
"""Turns the benchmark's JSON output into the Markdown tables of docs/performance.md.

Usage: bench/report.py results.json
"""
import json
import sys


def load(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    table = {}
    for run in runs:
        # "BM_Fill_List/rows:1000000/groups:2/bracket:1/iterations:1/manual_time"
        parts = run["name"].split("/")
        args = tuple(p for p in parts[1:] if ":" in p and not p.startswith(("iterations", "manual_time")))
        table[(parts[0], args)] = run
    return table


def fmt(ms):
    if ms is None:
        return "–"
    if ms >= 100:
        return f"{ms:.0f}"
    if ms >= 10:
        return f"{ms:.1f}"
    if ms >= 1:
        return f"{ms:.2f}"
    return f"{ms:.3f}"


def ratio(a, b):
    return "–" if a is None or not b else f"{a / b:.2f}x"


def ratios(r, name_a, name_b, args_a, args_b, counter):
    """Median ratio, and in brackets the ratio of the minima."""
    med = ratio(r.get(name_a, args_a, counter + "_ms"), r.get(name_b, args_b, counter + "_ms"))
    low = ratio(r.get(name_a, args_a, counter + "_min_ms"), r.get(name_b, args_b, counter + "_min_ms"))
    return med if med == "–" else f"{med} ({low})"


class Report:
    def __init__(self, table):
        self.t = table

    def get(self, name, args, counter):
        run = self.t.get((name, args))
        return None if run is None else run.get(counter)

    def cell(self, name, args, counter):
        med = self.get(name, args, counter + "_ms")
        low = self.get(name, args, counter + "_min_ms")
        return "–" if med is None else f"{fmt(med)} ({fmt(low)})"

    def shapes(self, prefix, extra=()):
        seen = []
        for (name, args) in self.t:
            if name.startswith(prefix) and args not in seen:
                seen.append(args)
        return seen

    @staticmethod
    def label(args):
        d = dict(a.split(":") for a in args)
        rows = int(d["rows"])
        text = f"{rows:.0e}".replace("e+0", "e") + f" / {int(d['groups'])}"
        return text

    def fill(self):
        print("### Fill and first frame (ms, median (min))\n")
        print("| rows / groups | list, bracket: fill + frame | list, no bracket | vector tree, reset: fill + frame"
              " | vector tree, row inserts | standard model + proxy | vector floor: fill + frame"
              " | list/vector tree (total) | list/floor (fill) |")
        print("|---|---|---|---|---|---|---|---|---|")
        for args in self.shapes("BM_Fill_VectorFloor"):
            b1, b0 = args + ("bracket:1",), args + ("bracket:0",)

            def pair(name, a):
                return f"{fmt(self.get(name, a, 'fill_ms'))} + {fmt(self.get(name, a, 'frame1_ms'))}"

            print(f"| {self.label(args)} | {pair('BM_Fill_List', b1)} | {pair('BM_Fill_List', b0)}"
                  f" | {pair('BM_Fill_VectorTree', b1)} | {pair('BM_Fill_VectorTree', b0)}"
                  f" | {pair('BM_Fill_StandardTree', args)} | {pair('BM_Fill_VectorFloor', args)}"
                  f" | {ratios(self, 'BM_Fill_List', 'BM_Fill_VectorTree', b1, b1, 'total')}"
                  f" | {ratios(self, 'BM_Fill_List', 'BM_Fill_VectorFloor', b1, args, 'fill')} |")
        print()

    def frames(self):
        print("### Full repaint (ms per frame, median; min in brackets for the middle; ratios: of medians (of minima))\n")
        peers = [("BM_Frame_List", "list"), ("BM_Frame_ListViewport", "list, viewport only"),
                 ("BM_Frame_VectorTreeLeanDelegate", "vector tree, lean delegate"),
                 ("BM_Frame_VectorTreeStandardDelegate", "vector tree, standard delegate"),
                 ("BM_Frame_StandardTree", "standard model + proxy"), ("BM_Frame_PainterFloor", "QPainter floor")]
        print("| rows / groups | peer | top | middle | bottom | jump median | jump p95 |")
        print("|---|---|---|---|---|---|---|")
        for args in self.shapes("BM_Frame_List"):
            for name, label in peers:
                if (name, args) not in self.t:
                    continue
                g = lambda c: self.get(name, args, c)
                print(f"| {self.label(args)} | {label} | {fmt(g('top_ms'))} | {fmt(g('middle_ms'))} ({fmt(g('middle_min_ms'))})"
                      f" | {fmt(g('bottom_ms'))} | {fmt(g('jump_ms'))} | {fmt(g('jump_p95_ms'))} |")
        print()
        print("| rows / groups | list/lean tree | list/standard delegate | list/proxy tree"
              " | list viewport/floor | list/floor | list jump/middle |")
        print("|---|---|---|---|---|---|---|")
        for args in self.shapes("BM_Frame_List"):
            m = lambda n: self.get(n, args, "middle_ms")
            q = lambda a, b: ratios(self, a, b, args, args, "middle")
            print(f"| {self.label(args)} | {q('BM_Frame_List', 'BM_Frame_VectorTreeLeanDelegate')}"
                  f" | {q('BM_Frame_List', 'BM_Frame_VectorTreeStandardDelegate')}"
                  f" | {q('BM_Frame_List', 'BM_Frame_StandardTree')}"
                  f" | {q('BM_Frame_ListViewport', 'BM_Frame_PainterFloor')}"
                  f" | {q('BM_Frame_List', 'BM_Frame_PainterFloor')}"
                  f" | {ratio(self.get('BM_Frame_List', args, 'jump_ms'), m('BM_Frame_List'))} |")
        print()

    def simple(self, title, rows):
        """rows: (label, name, args, counter)"""
        print(f"### {title}\n")
        print("| case | peer | median (min) |")
        print("|---|---|---|")
        for label, peer, name, args, counter in rows:
            if (name, args) not in self.t:
                continue
            print(f"| {label} | {peer} | {self.cell(name, args, counter)} |")
        print()

    def groups(self):
        rows = []
        for args in self.shapes("BM_ToggleGroup_List"):
            for name, peer in [("BM_ToggleGroup_List", "list"), ("BM_ToggleGroup_VectorTree", "vector tree"),
                               ("BM_ToggleGroup_StandardTree", "standard model + proxy")]:
                rows.append((f"collapse {self.label(args)}", peer, name, args, "collapse"))
                rows.append((f"expand {self.label(args)}", peer, name, args, "expand"))
        for args in self.shapes("BM_ToggleAll_List"):
            for name, peer in [("BM_ToggleAll_List", "list"), ("BM_ToggleAll_VectorTree", "vector tree")]:
                if (name, args) in self.t:
                    rows.append((f"collapse all {self.label(args)}", peer, name, args, "collapse_all"))
                    rows.append((f"expand all {self.label(args)}", peer, name, args, "expand_all"))
        self.simple("Collapse and expand, with the repaint (ms)", rows)

    def sorts(self):
        print("### Sort of 1e6 rows, with the repaint (ms, median (min))\n")
        print("| groups | column | list asc | list flip | key floor asc | key floor flip | vector model asc"
              " | proxy asc | list/floor asc | list/floor flip | proxy/list asc |")
        print("|---|---|---|---|---|---|---|---|---|---|---|")
        names = {"text:2": "progress", "text:1": "Gestartet (date)", "text:0": "Module (name)"}
        for args in self.shapes("BM_Sort_List"):
            g = lambda n, c: self.get(n, args, c)
            groups = dict(a.split(":") for a in args)["groups"]
            print(f"| {groups} | {names[args[2]]} | {self.cell('BM_Sort_List', args, 'ascending')}"
                  f" | {self.cell('BM_Sort_List', args, 'flipped')} | {self.cell('BM_Sort_KeyFloor', args, 'ascending')}"
                  f" | {self.cell('BM_Sort_KeyFloor', args, 'flipped')} | {self.cell('BM_Sort_VectorTree', args, 'ascending')}"
                  f" | {self.cell('BM_Sort_StandardTree', args, 'ascending')}"
                  f" | {ratios(self, 'BM_Sort_List', 'BM_Sort_KeyFloor', args, args, 'ascending')}"
                  f" | {ratios(self, 'BM_Sort_List', 'BM_Sort_KeyFloor', args, args, 'flipped')}"
                  f" | {ratios(self, 'BM_Sort_StandardTree', 'BM_Sort_List', args, args, 'ascending')} |")
        print()

    def rest(self):
        rows = []
        for args in self.shapes("BM_LookUp_List"):
            for key in ("missing", "last", "first"):
                rows.append((f"lookup '{key}' {self.label(args)}", "list", "BM_LookUp_List", args, key))
        for args in self.shapes("BM_Columns_List"):
            for name, peer in [("BM_Columns_List", "list"), ("BM_Columns_VectorTree", "vector tree")]:
                rows.append((f"column move {self.label(args)}", peer, name, args, "move"))
                rows.append((f"column resize {self.label(args)}", peer, name, args, "resize"))
        for args in self.shapes("BM_DoneFlips_List"):
            rows.append((f"done flip + Refresh {self.label(args)}", "list", "BM_DoneFlips_List", args, "flip"))
            rows.append((f"done flip + row update {self.label(args)}", "list", "BM_DoneFlips_List", args, "flip_row"))
            for name, peer in [("BM_DoneFlips_VectorTree", "vector tree"), ("BM_DoneFlips_StandardTree", "standard model + proxy")]:
                rows.append((f"done flip (setData) {self.label(args)}", peer, name, args, "flip"))
        for args in self.shapes("BM_Clear_List"):
            for name, peer in [("BM_Clear_List", "list"), ("BM_Clear_VectorTree", "vector tree")]:
                rows.append((f"clear {self.label(args[:2])} {args[2]}", peer, name, args, "clear"))
        for args in self.shapes("BM_Clear_VectorFloor"):
            rows.append((f"clear {self.label(args)}", "vector floor", "BM_Clear_VectorFloor", args, "clear"))
        self.simple("Lookup, columns, done flags, clear (ms)", rows)

    def memory(self):
        print("### Heap per row, distinct texts (bytes)\n")
        print("| rows / groups | list | vector tree | standard model + proxy | floor: six QStrings | list/floor | list/vector tree |")
        print("|---|---|---|---|---|---|---|")
        for args in self.shapes("BM_Heap_List"):
            g = lambda n: self.get(n, args, "bytes_per_row")
            f = lambda v: "–" if v is None else f"{v:.0f}"
            print(f"| {self.label(args)} | {f(g('BM_Heap_List'))} | {f(g('BM_Heap_VectorTree'))}"
                  f" | {f(g('BM_Heap_StandardTree'))} | {f(g('BM_Heap_VectorFloor'))}"
                  f" | {ratio(g('BM_Heap_List'), g('BM_Heap_VectorFloor'))} | {ratio(g('BM_Heap_List'), g('BM_Heap_VectorTree'))} |")
        print()
        for (name, args), run in self.t.items():
            if name == "BM_FillClearCycles_List":
                print(f"Fill-and-clear cycles ({args[0]}): resident {run['rss_start_MB']:.1f} MB at start,"
                      f" {run['rss_after_first_MB']:.1f} MB after the first cycle, {run['rss_end_MB']:.1f} MB at the end"
                      f" ({run['rss_growth_pct']:+.3f} %); heap {run['heap_after_first_MB']:.1f} MB after the first,"
                      f" {run['heap_end_MB']:.1f} MB at the end.\n")


def main():
    r = Report(load(sys.argv[1]))
    r.fill()
    r.frames()
    r.groups()
    r.sorts()
    r.rest()
    r.memory()


if __name__ == "__main__":
    main()
