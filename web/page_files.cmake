# Completes the built page: copies the files beside index.html and writes the service worker,
# with the list of files it keeps and a cache name made from their contents.
# Usage: cmake -DSOURCE=web -DICONS=packaging/icons -DDOCS=docs -DPANDOC=pandoc -DPAGE=build/web/page
#   -P page_files.cmake
file(COPY ${SOURCE}/page.js ${SOURCE}/scene_words.js ${SOURCE}/manifest.webmanifest DESTINATION ${PAGE})
file(GLOB icons RELATIVE ${ICONS} ${ICONS}/car-*.png)
list(TRANSFORM icons PREPEND ${ICONS}/ OUTPUT_VARIABLE icon_paths)
file(COPY ${icon_paths} DESTINATION ${PAGE})

# The guide, beside the page as drawing.html with its pictures, so that the page, the guide and
# the lab link to each other by relative names wherever the folder is served. Read as GitHub
# reads it, so that its anchors are the ones the lab and the guide itself link to. The pictures
# are copied afresh: one the guide dropped must not linger in the folder.
file(REMOVE_RECURSE ${PAGE}/drawing)
file(COPY ${DOCS}/drawing DESTINATION ${PAGE} FILES_MATCHING PATTERN "*.png")
execute_process(COMMAND ${PANDOC} --from gfm --to html5 --standalone --no-highlight
    --template ${SOURCE}/guide.html --lua-filter ${SOURCE}/guide.lua
    --metadata "pagetitle=How the car is drawn" --output ${PAGE}/drawing.html ${DOCS}/drawing.md
  COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE pictures RELATIVE ${PAGE} ${PAGE}/drawing/*.png)
list(SORT pictures)

set(kept index.html index.js index.wasm page.js scene_words.js manifest.webmanifest ${icons} drawing.html
  ${pictures})
set(contents "")
foreach(name ${kept})
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND contents "${hash}")
endforeach()
string(SHA256 PAGE_HASH "${contents}")
string(SUBSTRING ${PAGE_HASH} 0 16 PAGE_HASH)
list(JOIN kept " " PAGE_FILES)
configure_file(${SOURCE}/sw.js ${PAGE}/sw.js @ONLY)
