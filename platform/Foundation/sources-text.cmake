# The text and URL readings of Foundation.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NSString.cpp ${CMAKE_CURRENT_LIST_DIR}/NSURL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnicodeText.cpp)
