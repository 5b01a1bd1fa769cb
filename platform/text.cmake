# Text for the platform's GDI: FreeType draws the glyphs, fontconfig finds the
# faces. Private to the platform library; nothing above it sees either.
pkg_check_modules(KGR_TEXT_LIBS REQUIRED IMPORTED_TARGET freetype2 fontconfig)
target_link_libraries(kgrplatform PRIVATE PkgConfig::KGR_TEXT_LIBS)
