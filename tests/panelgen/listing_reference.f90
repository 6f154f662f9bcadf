! listing_reference.f90: the panel listing of listing_test's panel set, written with the
! listing's own edit descriptors by gfortran; its output is listing_reference.txt.
program listing_reference
  implicit none
  real :: pos(6) = (/ 1.5, -0.02, 123456.0, 0.1, 12.5, -0.5 /)
  real :: ls = 2.0, as = 10.0
  integer :: p, k, nw(4), s, q
  character(len=40) :: word(4)
  character(len=80) :: head(4)
  word(1) = ' body'
  word(2) = ' free surface'
  word(3) = ' channel bottom/side surface'
  word(4) = ' matching surface'
  head(1) = ' ibp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3)'
  head(2) = ' ifp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3,3)'
  head(3) = ' icp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3,3)'
  head(4) = ' imp,area,dmax2,ipndat(7),nabor(4),rcl(3),rcrnl(3,4),antl(3,3)'
  nw = (/ 2, 1, 0, 1 /)
  ! Panel mode.
  write(*,'(A,I6,6G11.3)') 'Step', 12, pos(1:3)*ls, pos(4:6)*as
  p = 0
  do s = 1, 4
    if (s > 1 .and. nw(s) < 1) cycle
    write(*,'(A,I6,A,A)') 'Geometry has', nw(s), trim(word(s)), ' panels:'
    write(*,'(A)') trim(head(s))
    do k = 1, nw(s)
      p = p + 1
      write(*,'(I6,2E13.5)') p, 0.5*p*ls*ls, 1.25*p*ls*ls
      if (p == 4) then
        write(*,'(7I5,5X,4I6)') 123456, 0, 1, p, 3, 0, 1, p+1, 0, -1, 0
      else
        write(*,'(7I5,5X,4I6)') p, 0, 1, p, 3, 0, 1, p+1, 0, -1, 0
      end if
      write(*,'(3E13.5)') 0.5*p*ls, -0.25*ls, -1.0*ls
      do q = 1, 4
        write(*,'(3E13.5)') (p + 0.1*q)*ls, (0.2*q)*ls, (-0.3*q)*ls
      end do
      write(*,'(3E13.5)') 0.0, 0.6, -0.8
    end do
  end do
  ! Vertex mode.
  write(*,'(A,I6,6G11.3)') 'Step', 12, pos(1:3)*ls, pos(4:6)*as
  write(*,'(A,I6,A)') 'Geometry has', 2, ' vertex points:'
  write(*,'(3E13.5)') 1.0*ls, 2.0*ls, -0.5*ls
  write(*,'(3E13.5)') -1.0*ls, 0.25*ls, 0.0
  write(*,'(A,I6,A,A)') 'Geometry has', 1, ' body', ' panels:'
  write(*,'(A)') ' ibp,ipndat(7),kqv(9)'
  write(*,'(I6)') 1
  write(*,'(7I5)') 1, 0, 1, 1, 1, 0, 1
  write(*,'(3I6)') 1, 2, 3
  write(*,'(3I6)') 4, 5, 6
  write(*,'(3I6)') 7, 8, 9
  write(*,'(A,I6,A,A)') 'Geometry has', 1, ' matching surface', ' panels:'
  write(*,'(A)') ' ibp,ipndat(7),kqv(9)'
  write(*,'(I6)') 2
  write(*,'(7I5)') 2, 0, 4, 3, 1, 0, 1
  write(*,'(3I6)') 11, 12, 13
  write(*,'(3I6)') 14, 15, 16
  write(*,'(3I6)') 17, 18, 19
end program listing_reference
