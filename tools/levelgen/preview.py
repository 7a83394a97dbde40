"""Plain-text picture of a field, with the hexagonal offset of shifted rows."""

from hexgrid import COLS, shifted

CODES = {
    "": ".",
    "green": "G", "yellow": "Y", "blue": "B", "red": "R", "purple": "P",
    "deepblue": "D", "deepyellow": "O",
    "water": "w", "iceblue": "i", "coinwater": "$", "colorwater": "c",
    "stone": "#", "heart": "@",
}

LEGEND = ("G green  Y yellow  B blue  R red  P purple  D deepblue  O deepyellow\n"
          "w water  i iceblue  $ coinwater  c colorwater  # stone  @ heart  . empty")


def render(field, shown_rows=None, marks=()):
    """Rows hidden above the screen at the start are set apart by a line."""
    lines = []
    hidden = 0 if shown_rows is None else max(0, field.rows - shown_rows)
    for r in range(field.rows):
        if hidden and r == hidden:
            lines.append("    " + "-" * 21 + " top of the screen")
        cells = []
        for c in range(COLS):
            code = CODES.get(field.cells[r][c], "?")
            if (r, c) in marks:
                code = code.lower() if code.isupper() else code
            cells.append(code)
        pad = " " if shifted(r) else ""
        lines.append("%3d %s%s" % (r, pad, " ".join(cells)))
    return "\n".join(lines)
