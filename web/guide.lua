-- The guide is published beside the page without the project's other documents: a link to one
-- of them becomes its words and the file's place in the source, which a published page cannot
-- link to.
function Link(link)
  local path = link.target:match("^([^:#]+%.md)")
  if not path then return nil end
  local file = path:match("^%.%./(.*)") or "docs/" .. path
  local words = link.content
  words:extend({ pandoc.Str(" ("), pandoc.Code(file), pandoc.Space(), pandoc.Str("in"), pandoc.Space(),
    pandoc.Str("the"), pandoc.Space(), pandoc.Str("source)") })
  return words
end
