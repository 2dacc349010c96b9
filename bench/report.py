#!/usr/bin/env python3
"""Turns one full run of the benchmark (bench/run_full.py) into the Markdown tables and the
target table of docs/performance.md.

Usage: bench/report.py [--targets | --tables] results.json

--targets prints only the table of targets, --tables only the tables of figures. Every figure
comes from the one run the file holds; runs under another locale than the first (the date sort
under C.UTF-8) are told apart by their locale. A case found twice is an error: no figure is
picked from another run.
"""
import json
import os
import sys

MAIN_LOCALE = None


def load(path):
    global MAIN_LOCALE
    table = {}
    with open(path) as f:
        data = json.load(f)
    context_locale = data.get("context", {}).get("locale", "")
    for run in data["benchmarks"]:
        locale = run.get("locale", context_locale)
        if MAIN_LOCALE is None:
            MAIN_LOCALE = locale
        # "BM_Fill_List/rows:1000000/groups:2/bracket:1/own:0/iterations:1/manual_time"
        parts = run["name"].split("/")
        args = tuple(p for p in parts[1:] if ":" in p and not p.startswith(("iterations", "manual_time")))
        name = parts[0] if locale == MAIN_LOCALE else f"{parts[0]}@{locale}"
        if (name, args) in table:
            sys.exit(f"{run['name']} ({locale}) is in the file twice")
        table[(name, args)] = run
    return table, data.get("passes", [])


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
    return None if a is None or not b else a / b


def fx(r):
    if r is None:
        return "–"
    return f"{r:.3f}x" if r < 0.1 else f"{r:.2f}x"


def label(args):
    d = dict(a.split(":") for a in args)
    rows = int(d["rows"])
    return f"{rows:.0e}".replace("e+0", "e") + f" / {int(d['groups'])}"


def with_args(args, **more):
    return args + tuple(f"{k}:{v}" for k, v in more.items())


class Report:
    def __init__(self, table):
        self.t = table
        self.targets = []  # (case, target, measured, met)

    def run(self, name, args):
        return self.t.get((name, args))

    def get(self, name, args, counter):
        run = self.run(name, args)
        if run is None or run.get("error_occurred"):
            return None
        return run.get(counter)

    def failed(self, name, args):
        run = self.run(name, args)
        return run.get("error_message") if run is not None and run.get("error_occurred") else None

    def cell(self, name, args, counter):
        failure = self.failed(name, args)
        if failure:
            return f"failed: {failure}"
        med = self.get(name, args, counter + "_ms")
        low = self.get(name, args, counter + "_min_ms")
        return "–" if med is None else f"{fmt(med)} ({fmt(low)})"

    def ratios(self, name_a, args_a, name_b, args_b, counter):
        """Median ratio, and in brackets the ratio of the minima."""
        med = ratio(self.get(name_a, args_a, counter + "_ms"), self.get(name_b, args_b, counter + "_ms"))
        low = ratio(self.get(name_a, args_a, counter + "_min_ms"), self.get(name_b, args_b, counter + "_min_ms"))
        return "–" if med is None else f"{fx(med)} ({fx(low)})"

    def shapes(self, name, drop=0):
        """The distinct argument tuples of a case, without their last drop arguments."""
        seen = []
        for (n, args) in self.t:
            a = args[: len(args) - drop] if drop else args
            if n == name and a not in seen:
                seen.append(a)
        return seen

    def target(self, case, goal, values, limit, fmt_value=fx):
        """values: [(shape label, value)]; met when every value is at most limit."""
        values = [(l, v) for l, v in values if v is not None]
        if not values:
            self.targets.append((case, goal, "not measured", "–"))
            return
        missed = [l for l, v in values if v > limit]
        measured = ", ".join(f"{fmt_value(v)} ({l})" if l else fmt_value(v) for l, v in values)
        verdict = "met" if not missed else "missed at " + ", ".join(missed) if any(missed) else "missed"
        self.targets.append((case, goal, measured, verdict))

    # --- tables ---

    def fill(self):
        print("#### Fill and first frame (ms, median: fill + frame)\n")
        print("Shared: the generated strings are shared (the list is handed views of their characters);"
              " owned: every text copied into a buffer of its own during the fill (the list: each row's"
              " texts copied into one buffer the benchmark reuses for every row, handed as views).\n")
        print("| rows / groups | list, bracket, shared | list, bracket, owned | list, no bracket"
              " | vector tree, reset, shared | vector tree, reset, owned | vector tree, row inserts"
              " | standard model + proxy, shared | vector floor, shared | vector floor, owned"
              " | list/vector tree (total), owned (shared) | list/floor (fill), owned (shared) |")
        print("|---|---|---|---|---|---|---|---|---|---|---|---|")
        tree_total, floor_fill = [], []
        for args in self.shapes("BM_Fill_VectorFloor", drop=1):
            b1o0, b1o1, b0o0 = with_args(args, bracket=1, own=0), with_args(args, bracket=1, own=1), \
                with_args(args, bracket=0, own=0)
            o0, o1 = with_args(args, own=0), with_args(args, own=1)

            def pair(name, a):
                return f"{fmt(self.get(name, a, 'fill_ms'))} + {fmt(self.get(name, a, 'frame1_ms'))}"

            own_total = ratio(self.get("BM_Fill_List", b1o1, "total_ms"), self.get("BM_Fill_VectorTree", b1o1, "total_ms"))
            own_fill = ratio(self.get("BM_Fill_List", b1o1, "fill_ms"), self.get("BM_Fill_VectorFloor", o1, "fill_ms"))
            shared_total = ratio(self.get("BM_Fill_List", b1o0, "total_ms"), self.get("BM_Fill_VectorTree", b1o0, "total_ms"))
            shared_fill = ratio(self.get("BM_Fill_List", b1o0, "fill_ms"), self.get("BM_Fill_VectorFloor", o0, "fill_ms"))
            if dict(a.split(":") for a in args)["rows"] == "1000000":
                tree_total.append((label(args).split(" / ")[1] + " groups", own_total))
                floor_fill.append((label(args).split(" / ")[1] + " groups", own_fill))
            print(f"| {label(args)} | {pair('BM_Fill_List', b1o0)} | {pair('BM_Fill_List', b1o1)}"
                  f" | {pair('BM_Fill_List', b0o0)}"
                  f" | {pair('BM_Fill_VectorTree', b1o0)} | {pair('BM_Fill_VectorTree', b1o1)}"
                  f" | {pair('BM_Fill_VectorTree', b0o0)}"
                  f" | {pair('BM_Fill_StandardTree', o0)}"
                  f" | {pair('BM_Fill_VectorFloor', o0)} | {pair('BM_Fill_VectorFloor', o1)}"
                  f" | {fx(own_total)} ({fx(shared_total)}) | {fx(own_fill)} ({fx(shared_fill)}) |")
        print()
        self.target("fill 1e6", "≤ 0.6x the vector tree (fill + first frame), owned texts", tree_total, 0.6)
        self.target("fill 1e6", "≤ 1.0x the vector floor, owned texts", floor_fill, 1.0)

    def frames(self):
        print("#### Full repaint (ms per frame, median; min in brackets for the middle)\n")
        peers = [("BM_Frame_List", "list"), ("BM_Frame_ListViewport", "list, viewport only"),
                 ("BM_Frame_VectorTreeLeanDelegate", "vector tree, lean delegate"),
                 ("BM_Frame_VectorTreeStandardDelegate", "vector tree, standard delegate"),
                 ("BM_Frame_StandardTree", "standard model + proxy"), ("BM_Frame_PainterFloor", "QPainter floor")]
        print("| rows / groups | peer | top | middle | bottom | jump median | jump p95 | pixels differing from the list |")
        print("|---|---|---|---|---|---|---|---|")
        for args in self.shapes("BM_Frame_List"):
            for name, peer in peers:
                if (name, args) not in self.t:
                    continue
                g = lambda c: self.get(name, args, c)
                diff = g("pixel_diff_pct")
                failure = self.failed(name, args)
                if failure:
                    print(f"| {label(args)} | {peer} | failed: {failure} |" + " |" * 5)
                    continue
                print(f"| {label(args)} | {peer} | {fmt(g('top_ms'))} | {fmt(g('middle_ms'))} ({fmt(g('middle_min_ms'))})"
                      f" | {fmt(g('bottom_ms'))} | {fmt(g('jump_ms'))} | {fmt(g('jump_p95_ms'))}"
                      f" | {'–' if diff is None else f'{diff:.2f} %'} |")
        print()
        print("| rows / groups | list/lean tree | list/standard delegate | list/proxy tree"
              " | list viewport/floor | list/floor | list jump/middle |")
        print("|---|---|---|---|---|---|---|")
        lean = []
        for args in self.shapes("BM_Frame_List"):
            q = lambda a, b: self.ratios(a, args, b, args, "middle")
            lean.append((label(args), ratio(self.get("BM_Frame_List", args, "middle_ms"),
                                            self.get("BM_Frame_VectorTreeLeanDelegate", args, "middle_ms"))))
            print(f"| {label(args)} | {q('BM_Frame_List', 'BM_Frame_VectorTreeLeanDelegate')}"
                  f" | {q('BM_Frame_List', 'BM_Frame_VectorTreeStandardDelegate')}"
                  f" | {q('BM_Frame_List', 'BM_Frame_StandardTree')}"
                  f" | {q('BM_Frame_ListViewport', 'BM_Frame_PainterFloor')}"
                  f" | {q('BM_Frame_List', 'BM_Frame_PainterFloor')}"
                  f" | {fx(ratio(self.get('BM_Frame_List', args, 'jump_ms'), self.get('BM_Frame_List', args, 'middle_ms')))} |")
        print()
        # The scale case's frames, where the lean tree fits beside the list.
        for args in self.shapes("BM_Scale_List"):
            lean.append((label(args), ratio(self.get("BM_Scale_List", args, "middle_ms"),
                                            self.get("BM_Scale_VectorTree", args, "middle_ms"))))
        self.target("frame (whole widget)", "≤ 0.7x the lean-delegate tree (same pixels: ≤ 1 % differ)", lean, 0.7)
        diffs = [(label(args), self.get("BM_Frame_VectorTreeLeanDelegate", args, "pixel_diff_pct"))
                 for args in self.shapes("BM_Frame_VectorTreeLeanDelegate")]
        failed = [label(args) for args in self.shapes("BM_Frame_VectorTreeLeanDelegate")
                  if self.failed("BM_Frame_VectorTreeLeanDelegate", args)]
        if failed:
            self.targets.append(("frame (whole widget)", "the lean tree draws the list's pixels",
                                 "differs at " + ", ".join(failed), "missed"))
        else:
            self.target("frame (whole widget)", "the lean tree draws the list's pixels (% differing)", diffs, 1.0,
                        lambda v: f"{v:.2f} %")
        # Flat: the middle frame's median and minimum at every shape, the scale case included.
        for counter, what in (("middle_ms", "medians"), ("middle_min_ms", "minima")):
            values = [self.get("BM_Frame_List", args, counter) for args in self.shapes("BM_Frame_List")]
            values += [self.get("BM_Scale_List", args, counter) for args in self.shapes("BM_Scale_List")]
            values = [v for v in values if v is not None]
            if values:
                spread = max(values) / min(values)
                self.targets.append(("frame (whole widget)", "flat in rows and groups from 1e4 to 1e8",
                                     f"middle frame {what} {fmt(min(values))}–{fmt(max(values))} ms,"
                                     f" max/min {spread:.2f}",
                                     "met" if spread <= 1.22 else "missed (beyond ±10 %)"))

    def simple(self, title, rows):
        """rows: (label, peer, name, args, counter)"""
        print(f"#### {title}\n")
        print("| case | peer | median (min) |")
        print("|---|---|---|")
        for case, peer, name, args, counter in rows:
            if (name, args) not in self.t:
                continue
            print(f"| {case} | {peer} | {self.cell(name, args, counter)} |")
        print()

    def groups(self):
        rows = []
        for args in self.shapes("BM_ToggleGroup_List"):
            for name, peer in [("BM_ToggleGroup_List", "list"), ("BM_ToggleGroup_VectorTree", "vector tree"),
                               ("BM_ToggleGroup_StandardTree", "standard model + proxy")]:
                rows.append((f"collapse {label(args)}", peer, name, args, "collapse"))
                rows.append((f"expand {label(args)}", peer, name, args, "expand"))
                if self.get(name, args, "in_view_collapse_ms") is not None:
                    rows.append((f"collapse {label(args)}, the group at the top of the view", peer, name, args,
                                 "in_view_collapse"))
                    rows.append((f"expand {label(args)}, the group at the top of the view", peer, name, args,
                                 "in_view_expand"))
        for args in self.shapes("BM_ToggleAll_List"):
            for name, peer in [("BM_ToggleAll_List", "list"), ("BM_ToggleAll_VectorTree", "vector tree")]:
                if (name, args) in self.t:
                    rows.append((f"collapse all {label(args)}", peer, name, args, "collapse_all"))
                    rows.append((f"expand all {label(args)}", peer, name, args, "expand_all"))
        self.simple("Collapse and expand, with the repaint (ms)", rows)
        toggled_all = []
        for args in self.shapes("BM_ToggleAll_List"):
            for what in ("collapse_all", "expand_all"):
                toggled_all.append((f"{what.replace('_', ' ')}, {label(args)}",
                                    self.get("BM_ToggleAll_List", args, what + "_ms")))
        self.target("collapse/expand all", "≤ 2 ms with the repaint", toggled_all, 2.0, lambda v: f"{fmt(v)} ms")

    def sorts(self):
        print("#### Sort of 1e6 rows, with the repaint (ms, median (min))\n")
        print("Every sort is checked afterwards (each group in order, equal keys in their previous order);"
              " a sort that fails the check shows as failed.\n")
        print("By a number or date the list's ascending sort is a later one, its keys kept from the column's"
              " first sort (list first, timed on its own); the flip is set against that first sort.\n")
        print("| groups | column | list asc | list first | list flip | key floor asc | key floor flip"
              " | vector model asc | proxy asc | list/floor asc | list first/floor | list flip/list first"
              " | proxy/list asc |")
        print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
        names = {"text:2": "progress", "text:1": "Gestartet (date)", "text:0": "Module (name)"}
        number_date, flips, name_floor, proxy = [], [], [], []
        for args in self.shapes("BM_Sort_List"):
            groups = dict(a.split(":") for a in args)["groups"]
            asc = self.get("BM_Sort_List", args, "ascending_ms")
            first = self.get("BM_Sort_List", args, "first_ms") or asc
            flip = ratio(self.get("BM_Sort_List", args, "flipped_ms"), first)
            floor = ratio(asc, self.get("BM_Sort_KeyFloor", args, "ascending_ms"))
            over_proxy = ratio(self.get("BM_Sort_StandardTree", args, "ascending_ms"), asc)
            where = f"{names[args[2]].split(' ')[0]}, {groups} groups"
            if args[2] == "text:0":
                name_floor.append((where, floor))
                if over_proxy is not None:
                    proxy.append((where, 1 / over_proxy))
            else:
                number_date.append((where, floor))
                flips.append((where, flip))
                if over_proxy is not None:
                    proxy.append((where, 1 / over_proxy))
            print(f"| {groups} | {names[args[2]]} | {self.cell('BM_Sort_List', args, 'ascending')}"
                  f" | {self.cell('BM_Sort_List', args, 'first')}"
                  f" | {self.cell('BM_Sort_List', args, 'flipped')} | {self.cell('BM_Sort_KeyFloor', args, 'ascending')}"
                  f" | {self.cell('BM_Sort_KeyFloor', args, 'flipped')} | {self.cell('BM_Sort_VectorTree', args, 'ascending')}"
                  f" | {self.cell('BM_Sort_StandardTree', args, 'ascending')}"
                  f" | {self.ratios('BM_Sort_List', args, 'BM_Sort_KeyFloor', args, 'ascending')}"
                  f" | {fx(ratio(self.get('BM_Sort_List', args, 'first_ms'), self.get('BM_Sort_KeyFloor', args, 'ascending_ms')))}"
                  f" | {fx(flip)}"
                  f" | {fx(over_proxy)} |")
        print()
        others = sorted({n.split("@")[1] for (n, _) in self.t if n.startswith("BM_Sort_List@")})
        for locale in others:
            print(f"Dates under {locale} (the data's dates read by the fallback, day.month.year), beside the key"
                  f" floor of the same run:\n")
            print("| groups | list asc | list first | list flip | key floor asc | list/floor asc | list flip/list first |")
            print("|---|---|---|---|---|---|---|")
            name, floor = f"BM_Sort_List@{locale}", f"BM_Sort_KeyFloor@{locale}"
            for args in self.shapes(name):
                groups = dict(a.split(":") for a in args)["groups"]
                asc = self.get(name, args, "ascending_ms")
                flip = ratio(self.get(name, args, "flipped_ms"), self.get(name, args, "first_ms") or asc)
                print(f"| {groups} | {self.cell(name, args, 'ascending')} | {self.cell(name, args, 'first')}"
                      f" | {self.cell(name, args, 'flipped')}"
                      f" | {self.cell(floor, args, 'ascending')} | {self.ratios(name, args, floor, args, 'ascending')}"
                      f" | {fx(flip)} |")
                where = f"date under {locale}, {groups} groups"
                number_date.append((where, ratio(asc, self.get(floor, args, "ascending_ms"))))
                flips.append((where, flip))
            print()
        self.target("sort by number and date", "≤ 1.5x the key floor", number_date, 1.5)
        self.target("sort by number and date", "flip ≤ 0.2x the first sort", flips, 0.2)
        self.target("sort by name", "≤ 2x the key floor", name_floor, 2.0)
        # Met when the list takes at most a tenth of the proxy's time.
        self.target("sort", "≥ 10x faster than the sort proxy (1000 groups)", proxy, 0.1,
                    lambda v: f"{1 / v:.1f}x faster")

    def rest(self):
        rows = []
        after = []
        for args in self.shapes("BM_LookUp_List"):
            for key in ("missing", "last", "first"):
                rows.append((f"lookup '{key}' {label(args)} (a key event), after a sort", "list", "BM_LookUp_List",
                             args, key))
                rows.append((f"lookup '{key}' {label(args)}, first key press after Clear list and a refill", "list",
                             "BM_LookUpAfterRefill_List", args, key))
                after.append((f"'{key}', {label(args)}", self.get("BM_LookUpAfterRefill_List", args, key + "_ms")))
        for args in self.shapes("BM_Columns_List"):
            for name, peer in [("BM_Columns_List", "list"), ("BM_Columns_VectorTree", "vector tree")]:
                rows.append((f"column move {label(args)}", peer, name, args, "move"))
                rows.append((f"column resize {label(args)}", peer, name, args, "resize"))
        for args in self.shapes("BM_DoneFlips_List"):
            rows.append((f"done flip + Refresh {label(args)}", "list", "BM_DoneFlips_List", args, "flip"))
            rows.append((f"done flip + row update {label(args)}", "list", "BM_DoneFlips_List", args, "flip_row"))
            for name, peer in [("BM_DoneFlips_VectorTree", "vector tree"), ("BM_DoneFlips_StandardTree", "standard model + proxy")]:
                rows.append((f"done flip (setData) {label(args)}", peer, name, args, "flip"))
        clear = []
        for args in self.shapes("BM_Clear_List"):
            for name, peer in [("BM_Clear_List", "list"), ("BM_Clear_VectorTree", "vector tree")]:
                rows.append((f"clear {label(args[:2])} {args[2]} {args[3]}", peer, name, args, "clear"))
            if args[3] == "own:1":
                clear.append((f"{label(args[:2]).split(' / ')[1]} groups {args[2]}",
                              ratio(self.get("BM_Clear_List", args, "clear_ms"), self.get("BM_Clear_VectorTree", args, "clear_ms"))))
        for args in self.shapes("BM_Clear_VectorFloor"):
            rows.append((f"clear {label(args[:2])} {args[2]}", "vector floor", "BM_Clear_VectorFloor", args, "clear"))
        self.simple("Lookup, columns, done flags, clear (ms)", rows)
        self.target("clear 1e6", "≤ 0.3x the vector tree, owned texts", clear, 0.3)
        self.target("lookup 1e6", "first key press after Clear list and a refill ≤ 2 ms", after, 2.0,
                    lambda v: f"{fmt(v)} ms")

    def memory(self):
        print("#### Heap per row (bytes)\n")
        print("Owned: every text in a buffer of its own (the target's case); shared: the texts shared with the"
              " generated rows, so only what the container adds.\n")
        print("| rows / groups | texts | list | vector tree | standard model + proxy | floor: six QStrings"
              " | list/floor | list/vector tree |")
        print("|---|---|---|---|---|---|---|---|")
        heap = []
        for args in self.shapes("BM_Heap_List"):
            g = lambda n: self.get(n, args, "bytes_per_row")
            f = lambda v: "–" if v is None else f"{v:.0f}"
            own = args[2] == "own:1"
            if own:
                heap.append((label(args[:2]).split(" / ")[1] + " groups", ratio(g("BM_Heap_List"), g("BM_Heap_VectorFloor"))))
            print(f"| {label(args[:2])} | {'owned' if own else 'shared'} | {f(g('BM_Heap_List'))} | {f(g('BM_Heap_VectorTree'))}"
                  f" | {f(g('BM_Heap_StandardTree'))} | {f(g('BM_Heap_VectorFloor'))}"
                  f" | {fx(ratio(g('BM_Heap_List'), g('BM_Heap_VectorFloor')))} | {fx(ratio(g('BM_Heap_List'), g('BM_Heap_VectorTree')))} |")
        print()
        self.target("heap per row", "≤ 0.3x six separately allocated QStrings per row", heap, 0.3)
        for (name, args), run in self.t.items():
            if name == "BM_FillClearCycles_List":
                print(f"Fill-and-clear cycles ({args[0]}): resident {run['rss_start_MB']:.1f} MB at start,"
                      f" {run['rss_after_first_MB']:.1f} MB after the first cycle, {run['rss_end_MB']:.1f} MB at the end"
                      f" ({run['rss_growth_pct']:+.3f} %); heap {run['heap_after_first_MB']:.1f} MB after the first,"
                      f" {run['heap_end_MB']:.1f} MB at the end.\n")

    def scale(self):
        peers = [("BM_Scale_List", "list"), ("BM_Scale_VectorTree", "vector tree, lean delegate"),
                 ("BM_Scale_StandardTree", "standard model + proxy"), ("BM_Scale_VectorFloor", "vector floor"),
                 ("BM_Scale_KeyFloor", "key floor")]
        shapes = []
        for name, _ in peers:
            for args in self.shapes(name):
                if args not in shapes:
                    shapes.append(args)
        shapes.sort(key=lambda a: (int(a[0].split(":")[1]), int(a[1].split(":")[1])))
        if not shapes:
            return
        print("#### Scale: rows made ahead in batches (ms unless said; frames: median)\n")
        print("Fill: the peer's own time taking the rows, made ahead of its clock 65 536 at a time."
              " Resident: the whole process after the fill.\n")
        print("| rows / groups | peer | resident GB | heap B/row | fill | first frame | top | middle"
              " | bottom | jump median (p95) | sort by date | flip | collapse | expand | collapse, expand in view"
              " | lookup (key events): first press, missing key, found key |")
        print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
        for args in shapes:
            for name, peer in peers:
                run = self.run(name, args)
                if run is None:
                    continue
                if run.get("label", "").startswith("does not fit"):
                    print(f"| {label(args)} | {peer} | {run['label']} |" + " |" * 13)
                    continue
                failure = self.failed(name, args)
                g = lambda c: self.get(name, args, c)
                gb = lambda v: "–" if v is None else f"{v:.2f}"
                b = lambda v: "–" if v is None else f"{v:.0f}"
                jump = "–" if g("jump_ms") is None else f"{fmt(g('jump_ms'))} ({fmt(g('jump_p95_ms'))})"
                look = "–" if g("lookup_missing_ms") is None else \
                    f"{fmt(g('lookup_first_press_ms'))}, {fmt(g('lookup_missing_ms'))}, {fmt(g('lookup_found_ms'))}"
                sort = f"failed: {failure}" if failure else fmt(g("sort_ms"))
                print(f"| {label(args)} | {peer} | {gb(g('rss_GB'))} | {b(g('bytes_per_row'))}"
                      f" | {fmt(g('fill_ms'))} | {fmt(g('frame1_ms'))} | {fmt(g('top_ms'))} | {fmt(g('middle_ms'))}"
                      f" | {fmt(g('bottom_ms'))} | {jump} | {sort} | {fmt(g('flip_ms'))}"
                      f" | {fmt(g('collapse_ms'))} | {fmt(g('expand_ms'))}"
                      f" | {fmt(g('in_view_collapse_ms'))}, {fmt(g('in_view_expand_ms'))} | {look} |")
        print()
        hundred = [a for a in shapes if a[0] == "rows:100000000"]
        for args in hundred:
            where = label(args).split(" / ")[1] + " groups"
            run = self.run("BM_Scale_List", args)
            if run is None:
                continue
            if run.get("label", "").startswith("does not fit"):
                self.targets.append((f"1e8 rows, {where}", "all", run["label"], "not run"))
                continue
            g = lambda c: self.get("BM_Scale_List", args, c)
            rss = max([v for v in (g("rss_GB"), g("rss_end_GB")) if v is not None], default=None)
            checks = [("resident memory", "≤ 16 GB (after the fill and after the sort)", rss, 16,
                       lambda v: f"{v:.2f} GB"),
                      ("fill", "≤ 15 s", g("fill_ms"), 15000, lambda v: f"{v / 1000:.1f} s"),
                      ("frame", "≤ 2 ms at top, middle, bottom, after jumps",
                       max([v for v in (g("top_ms"), g("middle_ms"), g("bottom_ms"), g("jump_ms")) if v is not None],
                           default=None), 2, lambda v: f"{fmt(v)} ms at worst"),
                      ("sort by date", "≤ 20 s", g("sort_ms"), 20000, lambda v: f"{v / 1000:.1f} s"),
                      ("collapse/expand", "≤ 2 ms, a group out of view and one in view",
                       max([v for v in (g("collapse_ms"), g("expand_ms"), g("in_view_collapse_ms"),
                                        g("in_view_expand_ms")) if v is not None], default=None), 2,
                       lambda v: f"{fmt(v)} ms"),
                      ("one-key lookup", "≤ 50 ms",
                       max([v for v in (g("lookup_first_press_ms"), g("lookup_missing_ms"), g("lookup_found_ms"))
                            if v is not None], default=None), 50, lambda v: f"{fmt(v)} ms at worst")]
            for what, goal, value, limit, show in checks:
                self.target(f"1e8 rows, {where}: {what}", goal, [("", value)], limit,
                            lambda v, show=show: show(v))

    def others(self):
        """The cases no table above shows (long texts, the model adapter): their median counters."""
        shown = ("BM_Fill_", "BM_Frame_List", "BM_Frame_ListViewport", "BM_Frame_Vector", "BM_Frame_StandardTree",
                 "BM_Frame_PainterFloor", "BM_Toggle", "BM_Sort_", "BM_LookUp", "BM_Columns_", "BM_DoneFlips_",
                 "BM_Clear_", "BM_Heap_", "BM_FillClearCycles", "BM_Scale_")
        rest = [(n, a) for (n, a) in self.t if not n.startswith(shown)]
        if not rest:
            return
        print("#### Other cases (ms, median)\n")
        print("| case | figures |")
        print("|---|---|")
        for name, args in rest:
            run = self.t[(name, args)]
            failure = self.failed(name, args)
            figures = f"failed: {failure}" if failure else ", ".join(
                f"{k[:-3]} {fmt(v)}" for k, v in run.items()
                if k.endswith("_ms") and not k.endswith(("_min_ms", "_p95_ms")) and isinstance(v, (int, float)))
            print(f"| {name} {' '.join(args)} | {figures} |")
        print()

    def target_table(self):
        print("#### Targets\n")
        print("| case | target | measured | |")
        print("|---|---|---|---|")
        for case, goal, measured, met in self.targets:
            print(f"| {case} | {goal} | {measured} | {met} |")
        print()


def main():
    args = sys.argv[1:]
    part = args.pop(0) if args and args[0] in ("--targets", "--tables") else None
    if len(args) != 1:
        sys.exit(__doc__)
    table, passes = load(args[0])
    r = Report(table)
    # The tables make the targets known, so they always run; with --targets their text goes.
    out = sys.stdout
    if part == "--targets":
        sys.stdout = open(os.devnull, "w")
    r.memory()
    r.fill()
    r.frames()
    r.groups()
    r.sorts()
    r.rest()
    r.scale()
    r.others()
    sys.stdout = out
    if part != "--tables":
        r.target_table()
        for p in passes:
            print(f"- {p['name']}: " + (f"left out ({p['skipped']})" if "skipped" in p
                                        else f"`{p['command']}`, {p['date']}, load {p['load_avg']}"))


if __name__ == "__main__":
    main()
