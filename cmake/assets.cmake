# Art is drawn as SVG and turned into PNG at build time; the pictures land in build/<preset>/assets,
# which the binaries search before the source assets folder.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE GLYPHWEAVE_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.svg)
set(GLYPHWEAVE_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(generated_pngs)
foreach(svg ${GLYPHWEAVE_SVGS})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" png_relative ${relative})
  set(png ${GLYPHWEAVE_GENERATED_ASSETS}/${png_relative})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing ${relative}"
    VERBATIM)
  list(APPEND generated_pngs ${png})
  # A picture's nine-slice borders travel with it.
  string(REGEX REPLACE "\\.svg$" ".sprite.json" sidecar ${svg})
  if(EXISTS ${sidecar})
    string(REGEX REPLACE "\\.png$" ".sprite.json" sidecar_out ${png})
    add_custom_command(OUTPUT ${sidecar_out}
      COMMAND ${CMAKE_COMMAND} -E copy ${sidecar} ${sidecar_out}
      DEPENDS ${sidecar} VERBATIM)
    list(APPEND generated_pngs ${sidecar_out})
  endif()
endforeach()
# The typeface comes from the system's fonts-quicksand package, copied beside the art.
set(QUICKSAND_DIR /usr/share/fonts/truetype/quicksand)
foreach(face Bold Medium)
  set(font ${GLYPHWEAVE_GENERATED_ASSETS}/fonts/Quicksand-${face}.ttf)
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLYPHWEAVE_GENERATED_ASSETS}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${QUICKSAND_DIR}/Quicksand-${face}.ttf ${font}
    DEPENDS ${QUICKSAND_DIR}/Quicksand-${face}.ttf
    COMMENT "Copying the Quicksand ${face} typeface"
    VERBATIM)
  list(APPEND generated_pngs ${font})
endforeach()
add_custom_target(glyphweave_assets ALL DEPENDS ${generated_pngs})
