#!/usr/bin/python3
"""Turns the results that scripts/bench collects into one Markdown table with the
targets beside the medians.

    /usr/bin/python3 bench/summarize.py RESULTS_FOLDER

The folder holds the Google Benchmark JSON files (bench_*.json), hyperfine's JSON
exports (wc.json, wc_csv.json, qlx.json), the peak-memory harness's line (peak_memory.json) and the
start-up probe's lines (startup_*.json). Missing pieces are reported as missing.
"""

import json
import pathlib
import sys

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load_benchmarks(folder):
    """Median real time in ms and counters of every benchmark, by name."""
    medians = {}
    for path in sorted(folder.glob("bench_*.json")):
        data = json.loads(path.read_text())
        for entry in data.get("benchmarks", []):
            if entry.get("error_occurred"):
                medians.setdefault(entry["name"], {"error": entry.get("error_message", "error")})
                continue
            if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
                continue
            name = entry.get("run_name", entry["name"])
            unit = UNIT_TO_MS[entry.get("time_unit", "ns")]
            item = {"ms": entry["real_time"] * unit, "cpu_ms": entry["cpu_time"] * unit}
            for key in ("bytes_per_second", "runners", "ops", "model_MB", "xlsx_bytes"):
                if key in entry:
                    item[key] = entry[key]
            # An aggregate median wins over a single run of the same name.
            if entry.get("run_type") == "aggregate" or name not in medians:
                medians[name] = item
    return medians


def hyperfine_medians(path):
    if not path.exists():
        return {}
    data = json.loads(path.read_text())
    return {r["command"]: r["median"] * 1e3 for r in data["results"]}


def read_json_line(path):
    return json.loads(path.read_text()) if path.exists() else None


def fmt(ms):
    if ms is None:
        return "missing"
    if ms >= 1000:
        return f"{ms / 1000:.2f} s"
    if ms >= 10:
        return f"{ms:.1f} ms"
    if ms >= 1:
        return f"{ms:.2f} ms"
    return f"{ms * 1000:.0f} µs"


def main():
    folder = pathlib.Path(sys.argv[1])
    bench = load_benchmarks(folder)
    rows = []

    def row(label, value, target, met, note=""):
        status = "—" if met is None else ("met" if met else "**missed**")
        rows.append((label, value, target, status, note))

    def time_row(label, name, limit_ms=None, note=""):
        item = bench.get(name)
        if item is None or "ms" not in item:
            row(label, "missing" if item is None else item["error"], fmt(limit_ms) if limit_ms else "—", None, note)
            return None
        met = None if limit_ms is None else item["ms"] < limit_ms
        value = fmt(item["ms"])
        # On a busy machine the wall clock runs on while the benchmark waits for a core.
        if item["ms"] > 1.15 * item["cpu_ms"]:
            value += f" (CPU {fmt(item['cpu_ms'])})"
        row(label, value, f"< {fmt(limit_ms)}" if limit_ms else "—", met, note)
        return item["ms"]

    # Load against wc -l on the 100 MB file.
    wc = hyperfine_medians(folder / "wc.json")
    wc_ms = next(iter(wc.values()), None)
    load = bench.get("BM_Load/stress")
    if load and "ms" in load and wc_ms:
        ratio = wc_ms / load["ms"]
        row("Load, stress.qlx (100 MB): speed relative to wc -l", f"{ratio:.3f} (Load {fmt(load['ms'])}, "
            f"CPU {fmt(load['cpu_ms'])}, {load['bytes_per_second'] / 1e6:.0f} MB/s of CPU time; wc -l {fmt(wc_ms)})",
            "≥ 0.333", ratio >= 1 / 3)
    else:
        row("Load, stress.qlx (100 MB): speed relative to wc -l", "missing", "≥ 0.333", None)
    first = bench.get("BM_FirstLoad/stress")
    if first and "ms" in first and wc_ms:
        row("First Load of stress.qlx (no model to free before it): speed relative to wc -l",
            f"{wc_ms / first['ms']:.3f} (Load {fmt(first['ms'])})", "≥ 0.125", wc_ms / first["ms"] >= 0.125)
    budget = f"; the ratio's budget for a whole Load is {fmt(3 * wc_ms)}" if wc_ms else ""
    lines = bench.get("BM_LinesOnly/stress")
    if lines and "ms" in lines:
        row("Load's reading without a model, stress.qlx: the lines alone", f"{fmt(lines['ms'])}{budget}", "—", None)
    reading = bench.get("BM_ReadingOnly/stress")
    if reading and "ms" in reading:
        share = ""
        if first and "ms" in first:
            share = f"; building the model adds {fmt(first['ms'] - reading['ms'])} to it in a first Load"
        row("Load's reading without a model, stress.qlx: the lines and every field of a runner line",
            f"{fmt(reading['ms'])}{share}", "—", None)
    fresh = bench.get("BM_FreshModelMemory/stress")
    if fresh and "ms" in fresh:
        row("The stress model's bytes in fresh memory (allocated, written once, freed)",
            f"{fmt(fresh['ms'])} for {fresh.get('model_MB', 0):.1f} MB", "—", None)
    for preset in ("club", "championship", "mass_start"):
        item = bench.get(f"BM_Load/{preset}")
        if item and "ms" in item:
            row(f"Load, {preset}", f"{fmt(item['ms'])} ({item['bytes_per_second'] / 1e6:.0f} MB/s of CPU time)", "—", None)
    peak = read_json_line(folder / "peak_memory.json")
    if peak:
        row("Load, stress.qlx: peak RSS / model size", f"{peak['ratio_peak_to_model']:.3f} (peak "
            f"{peak['peak_rss'] / 1e6:.1f} MB, model {peak['model_by_size'] / 1e6:.1f} MB)", "≤ 1.5",
            peak["ratio_peak_to_model"] <= 1.5)
    else:
        row("Load, stress.qlx: peak RSS / model size", "missing", "≤ 1.5", None)

    # The formats of today's timing software.
    xml = bench.get("BM_ReadIntoVirelka")
    parse = bench.get("BM_PugixmlParse")
    if xml and parse and "ms" in xml and "ms" in parse:
        ratio = xml["ms"] / parse["ms"]
        row("IOF XML 3.0, 30 000 runners, into Virelka's model / pugixml alone", f"{ratio:.2f} ({fmt(xml['ms'])} "
            f"against {fmt(parse['ms'])})", "≤ 1.5", ratio <= 1.5)
    csv = bench.get("BM_ReadCsv")
    wc_csv = next(iter(hyperfine_medians(folder / "wc_csv.json").values()), None)
    if csv and "ms" in csv and wc_csv:
        ratio = wc_csv / csv["ms"]
        row("OE/OS CSV, 30 000 runners (9.8 MB), into the event: speed relative to wc -l",
            f"{ratio:.3f} (reader {fmt(csv['ms'])}, wc -l {fmt(wc_csv)})", "≥ 0.333", ratio >= 1 / 3)
    else:
        row("OE/OS CSV, 30 000 runners (9.8 MB): speed relative to wc -l", "missing", "≥ 0.333", None)

    time_row("Comparison set with \"! Ideal\", 5 000-runner course", "BM_BuildComparisonSet")
    time_row("Comparison set and picker texts, 5 000-runner course", "BM_BuildComparisonSetAndPickers")
    def chart_order(name):
        # By surface and mode, then by window size, smallest first.
        base, _, size = name.partition("/w:")
        return base, int(size.split("/")[0]) if size else 0

    for name in sorted((n for n in bench if n.startswith("BM_Chart/")), key=chart_order):
        time_row("Chart " + name[len("BM_Chart/"):].replace("_", " "), name, 2.0)

    time_row("Tavrino Open (read + every table), championship.qlx 30 000 runners", "BM_TavrinoOpen/championship", 100)
    time_row("Tavrino Open, mass-start.qlx (one group of 5 000)", "BM_TavrinoOpen/mass_start", 200)
    time_row("BuildGroupTables, the 5 000-runner group", "BM_BuildGroupTables/mass_start", 200)
    time_row("BuildGroupTables, championship.qlx", "BM_BuildGroupTables/championship")
    time_row("Grid texts and places (FillGroupGrid), 2 000 runners", "BM_FillGroupGrid/group_2000")
    time_row("Grid texts and places (FillGroupGrid), 5 000 runners", "BM_FillGroupGrid/group_5000")
    for name in sorted(n for n in bench if n.startswith("BM_TavrinoShowGroup/")):
        time_row("Tavrino shows a group in the grid, " + name.split("/", 1)[1].replace("_", " "), name,
                 50 if "2000" in name else None)
    time_row("Export of a 2 000-runner group to a temporary .xlsx", "BM_ExportWorkbook/group_2000", 1000)
    time_row("Loss analysis with intervals, Virelka's 5 000-runner course", "BM_AnalysisVirelkaCourse5000", 50)
    time_row("Loss analysis with intervals, Tavrino's 5 000-runner group", "BM_AnalysisTavrinoGroup5000", 50)
    time_row("Loss analysis with intervals and the clock check, a 300-runner group", "BM_AnalysisTavrinoGroup300", 100)

    for program in ("virelka", "tavrino"):
        probe = read_json_line(folder / f"startup_{program}.json")
        label = f"{program.capitalize()} start-up: process start to window painted"
        if probe:
            row(label, f"{fmt(probe['median_painted_ms'])} (mapped {fmt(probe['median_mapped_ms'])})", "< 300 ms",
                probe["median_painted_ms"] < 300)
        else:
            row(label, "missing", "< 300 ms", None)
    time_row("Virelka window created and shown, in process", "BM_VirelkaWindowCreate")
    time_row("Tavrino window created and shown, in process", "BM_TavrinoWindowCreate")
    time_row("Virelka's Open command in the window, mass-start.qlx", "BM_VirelkaOpenFile/mass_start")
    time_row("Virelka's Open command in the window, championship.qlx", "BM_VirelkaOpenFile/championship")

    qlx = hyperfine_medians(folder / "qlx.json")
    for command in ("courses", "groups"):
        ms = next((v for k, v in qlx.items() if f"qlx {command} " in k), None)
        row(f"qlx {command} championship.qlx", fmt(ms), "< 0.50 s", None if ms is None else ms < 500)

    print("| Benchmark | Median | Target | |")
    print("|---|---|---|---|")
    for label, value, target, status, _ in rows:
        print(f"| {label} | {value} | {target} | {status} |")


if __name__ == "__main__":
    main()
