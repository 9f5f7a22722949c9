# Writes the stand-in skill effect frames "skres_NN_FF.png" into OUT: one
# picture (STAND_IN) under every name the skill effects load, frames 1 to
# the highest frame each effect uses (LAST_FRAMES, effect 1 first).
# Run in script mode by Resources/CMakeLists.txt.
set(effect 0)
foreach(last ${LAST_FRAMES})
  math(EXPR effect "${effect} + 1")
  foreach(frame RANGE 1 ${last})
    string(LENGTH "${effect}" width)
    set(nn "${effect}")
    if(width EQUAL 1)
      set(nn "0${effect}")
    endif()
    string(LENGTH "${frame}" width)
    set(ff "${frame}")
    if(width EQUAL 1)
      set(ff "0${frame}")
    endif()
    configure_file(${STAND_IN} ${OUT}/skres_${nn}_${ff}.png COPYONLY)
  endforeach()
endforeach()
file(TOUCH ${OUT}/skres_frames.stamp)
