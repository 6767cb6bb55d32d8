# The container's decoding of what comes from outside: the page's bridge
# batches and the configuration file.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PWKInvokedCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PWKBridgeBatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PWKConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PWKConfigParser.cpp
)
