#!/bin/bash
# vantre-cli print against a real CUPS scheduler: a private cupsd (its own configuration, spool and
# socket in a temporary folder, so a system scheduler is left alone) with one queue whose device is
# a file. The queue's only filter hands the PDF on unchanged, so the file holds exactly what the
# scheduler received. A three-page document is printed; the file must hold its three pages with
# their text. Then a page range with copies, and a printer that does not exist.
#
#   print_cups_test.sh VANTRE_CLI
#
# Needs root (the scheduler runs its filters as the "lp" user); exits 77 (skipped) otherwise.
set -euo pipefail

cli="$1"
if ((EUID != 0)); then
  echo "skipped: a private cupsd needs root"
  exit 77
fi
for tool in cupsd lpadmin lpstat pdftotext pdfinfo; do
  command -v "$tool" >/dev/null || {
    echo "missing $tool (scripts/common.sh installs it)" >&2
    exit 1
  }
done

dir=$(mktemp -d /tmp/vantre-cups.XXXXXX)
cupsd_pid=
cleanup() {
  if [[ -n "$cupsd_pid" ]]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
# The scheduler runs filters as "lp": they must reach their folder.
chmod 755 "$dir"
mkdir -p "$dir"/{spool,cache,state,tmp,log,out,bin/filter,bin/daemon}
chmod 777 "$dir/out"
# Filters start through cups-exec, which the scheduler looks for beside them.
ln -s /usr/lib/cups/daemon/cups-exec "$dir/bin/daemon/cups-exec"
cat >"$dir/bin/filter/vantre-pass" <<'EOF'
#!/bin/sh
# A filter's arguments: job user title copies options [file]; the document on stdin without one.
if [ -n "$6" ]; then exec cat -- "$6"; else exec cat; fi
EOF
chmod 755 "$dir/bin/filter/vantre-pass"

cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
User lp
Group lp
SystemGroup root
EOF
cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$dir/file.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VFILE.PPD"
*Manufacturer: "Local"
*Product: "(File)"
*ModelName: "File output"
*ShortNickName: "File output"
*NickName: "File output"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/pdf 0 vantre-pass"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
cupsd_pid=$!
# Only this scheduler, with no per-user defaults or printers from the environment.
export CUPS_SERVER="$dir/cups.sock" HOME="$dir"
unset PRINTER LPDEST
for _ in $(seq 100); do
  [[ -S "$dir/cups.sock" ]] && lpstat -r >/dev/null 2>&1 && break
  sleep 0.1
done
lpstat -r >/dev/null || {
  echo "cupsd did not start" >&2
  cat "$dir/log/error_log" >&2 || true
  exit 1
}
out="$dir/out/job.pdf"
lpadmin -p vantre-file -E -v "file:$out" -P "$dir/file.ppd" 2>/dev/null
lpadmin -d vantre-file

# 110 numbered lines of mixed Chinese and Latin text fill three A4 pages.
python3 -c '
for i in range(1, 111):
    print(f"第{i:03d}行 Vantre 打印测试 line {i:03d}")' >"$dir/doc.txt"
"$cli" convert "$dir/doc.txt" "$dir/reference.pdf"

# Waits until the scheduler has finished every job and the output file is written.
wait_for_jobs() {
  for _ in $(seq 300); do
    if [[ -z "$(lpstat -o 2>/dev/null)" && -s "$out" ]]; then return 0; fi
    sleep 0.1
  done
  echo "the job did not finish" >&2
  lpstat -o >&2 || true
  tail -20 "$dir/log/error_log" >&2 || true
  return 1
}
page_text() { pdftotext -f "$2" -l "$2" "$1" - | tr -s ' \n' ' '; }
pages_of() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The whole document to the default printer.
job=$("$cli" print "$dir/doc.txt")
[[ "$job" == vantre-file-* ]] || fail "job id '$job'"
wait_for_jobs
[[ "$(pages_of "$out")" == 3 ]] || fail "$(pages_of "$out") pages printed, not 3"
for page in 1 2 3; do
  [[ "$(page_text "$out" $page)" == "$(page_text "$dir/reference.pdf" $page)" ]] ||
    fail "page $page differs from the document's page"
done
page_text "$out" 1 | grep -q "第001行 Vantre 打印测试 line 001" || fail "page 1 lacks its first line"
page_text "$out" 3 | grep -q "第110行 Vantre 打印测试 line 110" || fail "page 3 lacks the last line"
# Every line exactly once, in order.
pdftotext "$out" - | grep -o 'line [0-9]*' | awk '{print $2 + 0}' >"$dir/lines"
seq 1 110 | cmp -s - "$dir/lines" || fail "the lines are not 1 to 110 once each in order"

# Pages 2 to 3, two collated copies, to the queue by name.
rm -f "$out"
"$cli" print "$dir/doc.txt" --printer vantre-file --pages 2-3 --copies 2 >/dev/null
wait_for_jobs
[[ "$(pages_of "$out")" == 4 ]] || fail "$(pages_of "$out") pages for two copies of 2-3, not 4"
for pair in "1 2" "2 3" "3 2" "4 3"; do
  read -r got want <<<"$pair"
  [[ "$(page_text "$out" "$got")" == "$(page_text "$dir/reference.pdf" "$want")" ]] ||
    fail "printed page $got is not page $want"
done

# What cannot be printed says why and sends nothing.
if "$cli" print "$dir/doc.txt" --printer no-such-queue 2>"$dir/err"; then
  fail "a missing printer printed"
fi
grep -q "no-such-queue" "$dir/err" || fail "the error does not name the printer: $(cat "$dir/err")"
if "$cli" print "$dir/doc.txt" --pages 3-5 2>"$dir/err"; then fail "pages past the end printed"; fi
grep -q "the job has 3" "$dir/err" || fail "the range error: $(cat "$dir/err")"

echo "printing through CUPS: every check passed"
