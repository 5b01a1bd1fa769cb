# Media for the platform: FFmpeg reads and decodes the movies behind the
# multimedia stream and the filter graph. Private to the platform library.
pkg_check_modules(KGR_MEDIA_LIBS REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
target_link_libraries(kgrplatform PRIVATE PkgConfig::KGR_MEDIA_LIBS)
