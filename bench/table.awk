# Prints the figures of the first file against the targets of the second, and fails if one is not met.
function row(what, figure, limit) {
  if (!(figure in measured) || ($4 != "" && !($4 in measured))) verdict = "NOT MEASURED"
  else verdict = $3 == "" ? "" : measured[figure] <= limit ? "met" : "MISSED"
  failed = failed || verdict ~ /^[A-Z]/
  printf "%-62s %9.2f %9s  %s\n", what, measured[figure], $3 == "" ? "" : sprintf("%.2f", limit), verdict
}

function target(what, figure, base) {
  row(what, figure, base == "" ? $3 : $3 ~ /^\+/ ? measured[base] + $3 : measured[base] * $3)
}

BEGIN { printf "%-62s %9s %9s  %s\n", "figure", "measured", "at most", "verdict" }
NR == FNR { measured[$1] = $2; next }
/^#/ { next }
$2 !~ /\*/ { target($1, $2, $4); next }
{
  written = $4
  for (hd = 0; hd <= 1; ++hd) {
    figure = $2; $4 = written
    sub(/\*/, "hd:" hd, figure); sub(/\*/, "hd:" hd, $4)
    target($1 (hd ? " (HD)" : " (SD)"), figure, $4)
  }
}
END { exit failed }
