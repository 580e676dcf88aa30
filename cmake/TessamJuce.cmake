# JUCE's modules compiled once into one static library that the plug-in, the tests and the
# benchmarks link. Its module include paths and configuration flags pass on to everything that
# links it; the include paths count as system headers, so JUCE's own warnings stay out of ours.
add_library(tessam_juce STATIC)

target_link_libraries(tessam_juce
  PRIVATE
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_audio_formats
    juce::juce_audio_basics
    juce::juce_dsp
    juce::juce_gui_extra
  PUBLIC
    juce::juce_recommended_config_flags
    PkgConfig::TESSAM_CODECS
    PkgConfig::TESSAM_CURL)

target_compile_definitions(tessam_juce
  PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_PLUGINHOST_VST3=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
  PRIVATE
    # JUCE 7.0.5 reads the content length through a getter that libcurl has since deprecated.
    CURL_DISABLE_DEPRECATION
  INTERFACE
    $<TARGET_PROPERTY:tessam_juce,COMPILE_DEFINITIONS>)

target_include_directories(tessam_juce SYSTEM INTERFACE
  $<TARGET_PROPERTY:tessam_juce,INCLUDE_DIRECTORIES>)

set_target_properties(tessam_juce PROPERTIES
  VISIBILITY_INLINES_HIDDEN TRUE
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden)
