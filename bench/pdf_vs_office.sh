#!/bin/bash
# Converts one large plain text to PDF twice, side by side: with `vantre-cli convert` and with the
# office suite the project installs for Word documents (soffice --headless --convert-to pdf), and
# prints both times, their ratio and the peak memory of each.
#
#   bench/pdf_vs_office.sh [BUILD_DIR]      (default build-release; a Release tree gives real figures)
#
# The text is about 5 MB of UTF-8: paragraphs of 20 to 120 characters, Chinese mixed with Latin
# words and digits, the same every run (fixed seed), about a thousand pages.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-release}"
cli="$build/cli/vantre-cli"
[[ -x "$cli" ]] || { echo "no $cli: build vantre-cli first" >&2; exit 1; }
command -v soffice >/dev/null || { echo "soffice is not installed (scripts/common.sh)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is not installed (package time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work/big.txt" <<'PY'
import random, sys
random.seed(20261214)
# Common Chinese characters and Latin words, as mixed office text has them.
hanzi = ("的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面"
         "而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性"
         "好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向"
         "道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件"
         "长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色")
words = ["PDF", "Vantre", "office", "report", "table", "data", "2026", "Linux", "page", "export",
         "font", "layout", "ISO", "A4", "version", "3.14", "GB2312", "check", "form", "text"]
out = []
size = 0
while size < 5 * 1024 * 1024:
    target = random.randint(20, 120)
    para = []
    n = 0
    while n < target:
        if random.random() < 0.18:
            w = random.choice(words)
            para.append(" " + w + " ")
            n += len(w) + 2
        else:
            para.append(random.choice(hanzi))
            n += 1
    line = "".join(para).strip() + "\n"
    out.append(line)
    size += len(line.encode("utf-8"))
open(sys.argv[1], "w", encoding="utf-8").write("".join(out))
PY
echo "text: $(du -h "$work/big.txt" | cut -f1), $(wc -l < "$work/big.txt") paragraphs"

# Seconds, CPU seconds (user and system, all threads: on a busy machine the steadier figure) and
# peak resident memory (MB) of one command, from GNU time.
measure() {
  local log="$1"; shift
  /usr/bin/time -v "$@" >"$log.out" 2>"$log" || { cat "$log.out" "$log" >&2; exit 1; }
  local elapsed kb cpu
  elapsed=$(grep "Elapsed (wall clock)" "$log" | awk '{print $NF}')
  kb=$(grep "Maximum resident set size" "$log" | awk '{print $NF}')
  cpu=$(awk '/User time|System time/ {s += $NF} END {print s}' "$log")
  # h:mm:ss or m:ss.ss to seconds.
  echo "$(echo "$elapsed" | awk -F: '{s=0; for (i=1;i<=NF;i++) s=s*60+$i; print s}') $cpu $((kb / 1024))"
}

read -r ours ours_cpu ours_mb < <(QT_QPA_PLATFORM=offscreen measure "$work/ours.log" "$cli" convert "$work/big.txt" "$work/big.pdf")
pages=$(pdfinfo "$work/big.pdf" 2>/dev/null | awk '/^Pages:/{print $2}')
mkdir -p "$work/office" "$work/profile"
read -r office office_cpu office_mb < <(measure "$work/office.log" soffice "-env:UserInstallation=file://$work/profile" \
  --headless --convert-to pdf --outdir "$work/office" "$work/big.txt")
office_pages=$(pdfinfo "$work/office/big.pdf" 2>/dev/null | awk '/^Pages:/{print $2}')

echo "vantre-cli convert: ${ours} s (CPU ${ours_cpu} s), ${pages:-?} pages, peak ${ours_mb} MB"
echo "office suite:       ${office} s (CPU ${office_cpu} s), ${office_pages:-?} pages, peak ${office_mb} MB"
awk -v a="$office" -v b="$ours" 'BEGIN { if (b > 0) printf "ratio: %.1fx faster\n", a / b }'
