# Writes OUT as the version line followed by the texts of IN.
file(READ ${IN} texts)
file(WRITE ${OUT}.tmp "VERSION\t${VERSION}\n${texts}")
file(RENAME ${OUT}.tmp ${OUT})
