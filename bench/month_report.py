#!/usr/bin/python3
"""The script a monitoring engineer would otherwise write: parse one month
record (.GRF) and print the daily statistics, or plot the month overview.

Usage: month_report.py stats FILE.GRF
       month_report.py render FILE.GRF OUT.png

Written as such a script usually is, with its imports at the top; so the
stats command pays for importing matplotlib too.
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_record(path):
    with open(path, encoding="cp1252", errors="replace") as f:
        lines = f.read().splitlines()
    header, data = lines[1:4], []
    for line in lines[4:]:
        try:
            n = int(line[0:4])
            data.append((n, int(line[4:7]), int(line[7:10]), int(line[10:12]), int(line[12:14]),
                         line[14] == "U", int(line[21:24]), int(line[24:27])))
        except (ValueError, IndexError):
            pass
    return header, data


def stats(path):
    header, data = read_record(path)
    days = {}
    for s in data:
        if s[1] != 0:
            days.setdefault((s[0] - 1) // 144 + 1, []).append(s)
    print(header[0][12:], "|", header[1][3:], "|", header[2][6:10])
    print("day samples min mean max fieldOK maxdev >75 >75% ovm_mean ovm_max var_mean var_max stereo% rds%")
    for day in range(1, 32):
        rows = days.get(day, [])
        if not rows:
            print(day, "0/144")
            continue
        campo = [-r[1] for r in rows]
        dev = [r[2] for r in rows]
        over = sum(1 for d in dev if d > 75)
        n = len(rows)
        print(day, f"{n}/144", min(campo), round(sum(campo) / n, 1), max(campo), sum(r[5] for r in rows),
              max(dev), over, round(100 * over / n, 1), round(sum(r[6] for r in rows) / n, 1),
              max(r[6] for r in rows), round(sum(r[7] for r in rows) / n, 1), max(r[7] for r in rows),
              round(100 * sum(1 for r in rows if r[3] > 7) / n, 1),
              round(100 * sum(1 for r in rows if r[4] > 19) / n, 1))


def render(path, out):
    header, data = read_record(path)
    x = [(s[0] - 1) / 144 + 1 for s in data]
    fig, (field, dev, levels) = plt.subplots(3, 1, figsize=(7.54, 9.68), dpi=100, sharex=True)
    fig.suptitle(f"{header[1][3:]}  {header[2][6:10]}  {header[0][12:]}", fontsize=8)
    field.plot(x, [-s[1] for s in data], color="navy", linewidth=0.5)
    field.set_ylim(-80, -30)
    field.set_ylabel("CAMPO dBm")
    dev.plot(x, [s[2] for s in data], color="navy", linewidth=0.5)
    dev.plot(x, [s[6] for s in data], color="red", linewidth=0.5)
    dev.plot(x, [s[7] for s in data], color="green", linewidth=0.5)
    dev.set_ylim(0, 150)
    dev.set_ylabel("DEV. KHz")
    levels.plot(x, [-s[3] for s in data], color="darkred", linewidth=0.5)
    levels.plot(x, [-s[4] for s in data], color="green", linewidth=0.5)
    levels.set_ylim(-38, -8)
    levels.set_ylabel("dBc")
    levels.set_xlim(1, 32)
    for ax in (field, dev, levels):
        ax.grid(True, linestyle=":")
    fig.savefig(out)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "stats":
        stats(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "render":
        render(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
