#!/usr/bin/env bash
# Prints the sheet end to end through a real spooler: a private cupsd under a
# temporary folder with a cups-pdf queue as the default printer; then into a
# queue that rejects jobs and one that is stopped, with the spooler frozen
# (SIGSTOP), with no default printer, with no spooler, and with a frozen
# spooler that dies; and the quote's print dialog and preview on a printer
# other than the default one, also under a Russian locale (the one CTest
# builds, in ZELVAN_COMMA_LOCALES). Needs root (cupsd, /etc/cups).
# Usage: print_spooler_test.sh PATH/TO/print_sheet_driver PATH/TO/spooler_wait_driver
#        PATH/TO/quote_print_driver
set -euo pipefail
driver=$(realpath "$1")
wait_driver=$(realpath "$2")
quote_driver=$(realpath "$3")
export QT_QPA_PLATFORM=offscreen
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME

fail() {
    echo "FAIL: $*" >&2
    if [ -s "${work:-}/log/error_log" ]; then
        echo "--- cupsd error log ---" >&2
        cat "$work/log/error_log" >&2
    fi
    exit 1
}
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the private cupsd needs root"; exit 77; }
for tool in cupsd lpadmin lpstat pdfinfo pdftoppm pdffonts pdfimages; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf backend is missing"

work=$(mktemp -d /tmp/zelvan-spooler.XXXXXX)
# The filters run as lp: they must reach the spool and temporary folders.
chmod 755 "$work"
queue=zelvan$$
pdf_conf=/etc/cups/cups-pdf-$queue.conf
cupsd_pid=
cleanup() {
    # A spooler left frozen by a failed step takes its SIGTERM only once woken.
    [ -n "$cupsd_pid" ] && kill -CONT "$cupsd_pid" 2>/dev/null
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -f "$pdf_conf"
    rm -rf "$work"
}
trap cleanup EXIT

# wait_for SECONDS DESCRIPTION COMMAND...: polls the command every 0.1 s.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local tries=$((seconds * 10))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

install -d "$work/etc" "$work/run" "$work/spool" "$work/cache" "$work/state" "$work/log" \
    "$work/pdf"
install -d -m 700 "$work/xdg" "$work/config"
export XDG_RUNTIME_DIR=$work/xdg XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/config
# Without this exact ownership cups-pdf writes a blank page.
install -d -o root -g lp -m 1770 "$work/tmp"
cat >"$work/etc/cupsd.conf" <<CONF
Listen $work/run/cups.sock
LogLevel warn
Browsing No
# The spooler is ours alone: no authentication for adding the queue.
DefaultAuthType None
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
Printcap $work/printcap
CONF
# cups-pdf reads the configuration named after the queue's device URI.
cat >"$pdf_conf" <<CONF
Out $work/pdf
AnonDirName $work/pdf
CONF

cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$work/run/cups.sock
scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }
wait_for 10 "cupsd to listen" scheduler_running

# (lpadmin warns that PPD drivers are deprecated: cups-pdf comes as one.)
lpadmin -p ZelvanPDF -v "cups-pdf:/$queue" -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>&1 |
    grep -v "deprecated" >&2 || true
lpadmin -d ZelvanPDF
lpstat -d | grep -q ZelvanPDF || fail "ZelvanPDF is not the default printer"

echo "== printing on the default printer"
timeout 60 "$driver" print || fail "the print command failed"
start=$(date +%s%N)
queue_empty() {
    if lpstat -p ZelvanPDF 2>/dev/null | grep -q disabled; then
        fail "the queue stopped: $(lpstat -p ZelvanPDF)"
    fi
    [ -z "$(lpstat -o)" ]
}
pdf_written() { compgen -G "$work/pdf/*.pdf" >/dev/null; }
pdf_count() { compgen -G "$work/pdf/*.pdf" | wc -l; }
wait_for 60 "the job to leave the queue" queue_empty
wait_for 10 "cups-pdf to write the PDF" pdf_written
echo "spooler took $((($(date +%s%N) - start) / 1000000)) ms from the print command to the PDF"
pdf=$(compgen -G "$work/pdf/*.pdf" | head -n 1)
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the job has $pages pages, not 1"
pdftoppm -r 100 -png -singlefile "$pdf" "$work/page"
timeout 60 "$driver" check-page "$work/page.png" 100 || fail "the printed page is wrong"
# The page went to the spooler as vectors: cups-pdf keeps its texts as
# glyphs of fonts, and the logo is its only picture, at its own pixels.
[ -n "$(pdffonts "$pdf" | sed 1,2d)" ] || fail "the printed page has no fonts: it is a picture"
images=$(pdfimages -list "$pdf" | sed 1,2d | awk '$3 == "image" { print $4 "x" $5 }')
[ "$images" = 200x172 ] || fail "the printed page holds pictures $images, not the logo alone"

echo "== a queue that rejects jobs"
cupsreject ZelvanPDF
timeout 60 "$wait_driver" refused || fail "no word of the rejecting queue"
cupsaccept ZelvanPDF

echo "== a stopped queue, which holds the job until it is started"
cupsdisable ZelvanPDF
timeout 60 "$wait_driver" held || fail "no word of the stopped queue"
[ -n "$(lpstat -o)" ] || fail "the stopped queue holds no job"
printed=$(pdf_count)
cupsenable ZelvanPDF
more_pdfs() { [ "$(pdf_count)" -gt "$printed" ]; }
wait_for 60 "the held job to leave the queue" queue_empty
wait_for 10 "cups-pdf to write the held job's PDF" more_pdfs

echo "== the print dialog: another printer, two copies"
lpadmin -p ZelvanSecond -v "cups-pdf:/$queue" -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>&1 |
    grep -v "deprecated" >&2 || true
printed=$(pdf_count)
PRINT_FROM=dialog PRINTER=ZelvanSecond COPIES=2 timeout 60 "$quote_driver" ||
    fail "the print dialog did not print on ZelvanSecond"
wait_for 60 "the job to leave the queue" queue_empty
wait_for 10 "cups-pdf to write the dialog's PDF" more_pdfs
# The page log counts the sheets a job took: its one page, twice.
two_copies() { grep -q "^ZelvanSecond .* total 2 " "$work/log/page_log" 2>/dev/null; }
wait_for 10 "the page log to count two copies on ZelvanSecond" two_copies

echo "== the print dialog under a Russian locale, whose decimal separator is a comma"
# The job's options (the paper, the copies) are the same under any locale.
options() { grep "^ZelvanSecond .* total 2 " "$work/log/page_log" | awk '{ print $7, $(NF-1), $NF }'; }
comma=$(LOCPATH=${ZELVAN_COMMA_LOCALES:?the locale CTest builds} LC_ALL=ru_RU.UTF-8 locale decimal_point)
[ "$comma" = , ] || fail "the Russian locale of the tests has no decimal comma: «$comma»"
before=$(options)
printed=$(pdf_count)
LOCPATH=$ZELVAN_COMMA_LOCALES LC_ALL=ru_RU.UTF-8 PRINT_FROM=dialog PRINTER=ZelvanSecond COPIES=2 \
    timeout 60 "$quote_driver" || fail "the print dialog did not print under a Russian locale"
wait_for 60 "the job to leave the queue" queue_empty
wait_for 10 "cups-pdf to write the dialog's PDF" more_pdfs
second_job() { [ "$(options | wc -l)" -eq 2 ]; }
wait_for 10 "the page log to count the second job's two copies" second_job
[ "$(options | sort -u)" = "$before" ] ||
    fail "the job's options differ under a Russian locale: $(options | tr '\n' ';')"

echo "== the print dialog: a queue that rejects jobs"
cupsreject ZelvanSecond
PRINT_FROM=dialog PRINTER=ZelvanSecond TOLD="очередь принтера «ZelvanSecond» не принимает заданий" \
    TOLD_AS=warning timeout 60 "$quote_driver" || fail "no word of the rejecting queue"
cupsaccept ZelvanSecond

echo "== the preview's print: a stopped queue"
cupsdisable ZelvanSecond
PRINT_FROM=preview PRINTER=ZelvanSecond TOLD="очередь принтера «ZelvanSecond» остановлена" \
    TOLD_AS=information timeout 60 "$quote_driver" || fail "no word of the stopped queue"
[ -n "$(lpstat -o ZelvanSecond)" ] || fail "the stopped queue holds no job"
printed=$(pdf_count)
cupsenable ZelvanSecond
wait_for 60 "the held job to leave the queue" queue_empty
wait_for 10 "cups-pdf to write the previewed PDF" more_pdfs
lpadmin -x ZelvanSecond

echo "== a frozen spooler: the operator cancels the wait"
printed=$(pdf_count)
kill -STOP "$cupsd_pid"
timeout 60 "$wait_driver" frozen-cancel || fail "the cancel did not end the wait at once"
kill -CONT "$cupsd_pid"
# The cancelled page must not come out once the spooler wakes up.
sleep 3
if [ -n "$(lpstat -o)" ] || [ "$(pdf_count)" -ne "$printed" ]; then
    fail "the cancelled page printed"
fi

echo "== a frozen spooler: the operator waits"
kill -STOP "$cupsd_pid"
timeout 60 "$wait_driver" frozen-silent || fail "no word of the silent spooler"
kill -CONT "$cupsd_pid"

echo "== a spooler with no printer"
lpadmin -x ZelvanPDF
timeout 60 "$driver" no-printer || fail "no message, or the sheet closed"

echo "== no spooler at all"
CUPS_SERVER=$work/run/none.sock timeout 60 "$driver" no-spooler ||
    fail "no message, or the sheet closed"

echo "== a frozen spooler that dies while the operator waits"
kill -STOP "$cupsd_pid"
timeout 60 "$wait_driver" frozen-dies "$cupsd_pid" || fail "the dead spooler was not told"
{ wait "$cupsd_pid" || true; } 2>/dev/null
cupsd_pid=
echo "PASS"
